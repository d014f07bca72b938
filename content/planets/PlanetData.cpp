/*
 * Converts baked planets to and from a compact binary format and finds and loads their files.
 * Encoding appends the fields in a fixed order, and decoding reads them back in the same order
 * through a bounds-checked reader, then validates indices, lengths and ranges before handing
 * anything over. Loading ties this together: it picks the folder, reads the whole file into
 * memory, decodes it and logs the reason when that fails. The one piece of shared state is the
 * folder override, which takes precedence over the search near the executable.
 */
#include "content/planets/PlanetData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <type_traits>

#include "engine/core/Log.h"

namespace siphon {
namespace {

// The first four bytes of a file; a mismatch is reported as not being a planet at all, before the
// version is looked at.
constexpr char kMagic[4] = {'S', 'P', 'L', 'N'};

// Little-endian, as every machine we build for is.
class ByteWriter {
  public:
    std::vector<std::uint8_t> bytes;

    template <class T>
    void Raw(const T& value) {
        // Raw copies memory as it lies, which is only meaningful for types without pointers or
        // owned storage. The in-memory layout of such a type therefore becomes part of the format.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void U32(std::uint32_t v) { Raw(v); }
    void I32(std::int32_t v) { Raw(v); }
    void F32(float v) { Raw(v); }
    // Strings are a 32-bit byte count followed by the characters, with no terminator; an empty
    // string is just a zero count.
    void Str(const std::string& s) {
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    template <class T>
    void List(const std::vector<T>& list) {
        // The elements follow the count without gaps, which lets the reader fetch them with a
        // single memcpy.
        U32(static_cast<std::uint32_t>(list.size()));
        for (const T& v : list) Raw(v);
    }
    void Ints(const std::vector<int>& list) {
        // Goes through I32 so that each element takes four bytes in the file, whatever the width
        // of int.
        U32(static_cast<std::uint32_t>(list.size()));
        for (int v : list) I32(v);
    }
};

class ByteReader {
  public:
    // Keeps a reference to the bytes, so the vector must outlive the reader. The start must not
    // lie past its end, because the remaining length is found by subtraction.
    ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t start)
        : bytes_(bytes), pos_(start) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    template <class T>
    T Raw() {
        T value{};
        // Failure is sticky: after the first read that does not fit, every later one returns a
        // default value and the position stays put. Callers can thus read a run of fields and
        // check ok() once. The position never passes the end, so the subtraction cannot wrap.
        if (!ok_ || bytes_.size() - pos_ < sizeof(T)) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }
    std::uint32_t U32() { return Raw<std::uint32_t>(); }
    std::int32_t I32() { return Raw<std::int32_t>(); }
    float F32() { return Raw<float>(); }
    std::string Str() {
        // Count has already checked that n bytes remain, so the copy below stays inside the
        // buffer.
        std::uint32_t n = Count(1);
        std::string s;
        if (!ok_) return s;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    template <class T>
    std::vector<T> List() {
        std::uint32_t n = Count(sizeof(T));
        std::vector<T> list;
        if (!ok_) return list;
        list.resize(n);
        // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
        if (n) std::memcpy(list.data(), bytes_.data() + pos_, n * sizeof(T));
        pos_ += n * sizeof(T);
        return list;
    }
    std::vector<int> Ints() {
        std::vector<std::int32_t> raw = List<std::int32_t>();
        return std::vector<int>(raw.begin(), raw.end());
    }

  private:
    // A count that cannot fit in what is left means a damaged file, not a huge allocation.
    std::uint32_t Count(std::size_t elementSize) {
        std::uint32_t n = U32();
        // The product is taken in 64 bits because a 32-bit one could wrap to a small number and
        // pass. With 10 bytes left, a count of 3 floats needs 12 and fails.
        if (ok_ && static_cast<std::uint64_t>(n) * elementSize > bytes_.size() - pos_) ok_ = false;
        return ok_ ? n : 0;
    }
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_;
    bool ok_ = true;
};

void WriteMesh(ByteWriter& w, const MeshArrays& m) {
    w.List(m.vertices);
    w.List(m.triangles);
}

MeshArrays ReadMesh(ByteReader& r) {
    MeshArrays m;
    m.vertices = r.List<Vec3>();
    m.triangles = r.List<std::uint32_t>();
    return m;
}

// Needs whole triangles and indices below the vertex count: with 4 vertices, 3 is accepted and 4
// is not. An empty list passes.
bool IndicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    if (triangles.size() % 3 != 0) return false;
    for (std::uint32_t i : triangles)
        if (i >= vertexCount) return false;
    return true;
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const std::vector<Vec3>& list) {
    return std::all_of(list.begin(), list.end(), Finite);
}

bool AllFinite(const std::vector<float>& list) {
    return std::all_of(list.begin(), list.end(), [](float v) { return std::isfinite(v); });
}

// Returns the first problem found, or an empty string for a chunk that passes. The per-tile
// lengths come first, since the later checks measure indices against that one shared tile count.
std::string CheckChunk(const BakedChunk& c) {
    const std::size_t n = c.baseVertex.size();
    if (c.normals.size() != n || c.uv.size() != n || c.vertices.size() != n || c.dug.size() != n ||
        c.dugOre.size() != n || c.type.size() != n || c.digPower.size() != n)
        return "per-tile arrays of different lengths";
    if (!IndicesFit(c.triangles, n)) return "a triangle index past the tiles";
    if (c.markerRotations.size() != c.markerTiles.size()) return "markers without rotations";
    // The sign is tested before the cast, which would turn a negative tile into a huge unsigned
    // number.
    for (int tile : c.markerTiles)
        if (tile < 0 || static_cast<std::size_t>(tile) >= n) return "a marker past the tiles";
    for (int kind : c.type)
        if (kind < 0 || kind > 2) return "a section kind outside 0..2";
    if (!AllFinite(c.baseVertex) || !AllFinite(c.vertices) || !AllFinite(c.normals) ||
        !AllFinite(c.dug) || !AllFinite(c.dugOre) || !AllFinite(c.digPower) ||
        !Finite(c.cell.center) || !Finite(c.cell.extents) || !Finite(c.height))
        return "numbers that are not finite";
    return {};
}

// A static inside a function is built on first use, so setting the folder works even during the
// start-up of other globals.
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

int PlanetData::TileCount() const {
    int n = 0;
    // One base vertex belongs to each tile, so the array's length is the chunk's tile count.
    for (const BakedChunk& c : chunks) n += static_cast<int>(c.baseVertex.size());
    return n;
}

int PlanetData::OreCount() const {
    int n = 0;
    for (const BakedChunk& c : chunks) n += c.totalOres;
    return n;
}

// Gives the first spot matching both strings, or null. The pointer leads into `spots` and is
// invalid once that vector is changed or destroyed.
const PlanetSpot* PlanetData::FindSpot(const std::string& kind, const std::string& spotName) const {
    for (const PlanetSpot& s : spots)
        if (s.kind == kind && s.name == spotName) return &s;
    return nullptr;
}

// The order of these writes is the format. DecodePlanetData has to read the same fields in the
// same order, and a change to either needs a new kVersion so that older files are refused instead
// of misread.
std::vector<std::uint8_t> EncodePlanetData(const PlanetData& d) {
    ByteWriter w;
    w.bytes.insert(w.bytes.end(), kMagic, kMagic + 4);
    w.U32(PlanetData::kVersion);
    w.I32(d.planet);
    w.Str(d.name);
    w.U32(d.seed);
    w.F32(d.radius);
    w.F32(d.capRadius);
    w.F32(d.tileSpacing);
    for (const Vec4& c : d.sectionColors) w.Raw(c);
    w.Raw(d.bareColor);
    w.Raw(d.rimColor);
    for (int cost : d.oreCosts) w.I32(cost);
    for (float power : d.digPowers) w.F32(power);
    // Structures are written field by field, so no padding bytes reach the file.
    for (const GemLook& g : d.gems) {
        w.I32(g.cost);
        w.Raw(g.color);
        w.F32(g.size);
        w.I32(g.facets);
    }
    w.U32(static_cast<std::uint32_t>(d.chunks.size()));
    for (const BakedChunk& c : d.chunks) {
        w.Str(c.name);
        w.Raw(c.cell.center);
        w.Raw(c.cell.extents);
        w.Raw(c.height);
        w.List(c.baseVertex);
        w.List(c.normals);
        w.List(c.uv);
        w.List(c.triangles);
        w.List(c.vertices);
        w.List(c.dug);
        w.List(c.dugOre);
        w.Ints(c.type);
        w.List(c.digPower);
        w.Ints(c.markerTiles);
        w.List(c.markerRotations);
        w.I32(c.totalCast);
        w.I32(c.totalOres);
        w.I32(c.totalDigOres);
        w.U32(static_cast<std::uint32_t>(c.neighbours.size()));
        for (const std::string& n : c.neighbours) w.Str(n);
    }
    WriteMesh(w, d.ground);
    WriteMesh(w, d.rim);
    w.U32(static_cast<std::uint32_t>(d.spots.size()));
    for (const PlanetSpot& s : d.spots) {
        w.Str(s.kind);
        w.Str(s.name);
        w.Raw(s.position);
        w.F32(s.surfaceY);
    }
    w.U32(static_cast<std::uint32_t>(d.looseOres.size()));
    for (const LooseOre& o : d.looseOres) {
        w.I32(o.cost);
        w.Raw(o.position);
    }
    // The writer is a local about to end; moving its buffer out avoids copying the whole planet.
    return std::move(w.bytes);
}

// Fills a local planet and moves it into `out` at the very end, so a failed decode leaves the
// caller's data as it was.
bool DecodePlanetData(const std::vector<std::uint8_t>& bytes, PlanetData& out, std::string& error) {
    // Eight bytes hold the magic and the version, so past this test the comparison and the version
    // read both stay in range.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a baked planet";
        return false;
    }
    ByteReader r(bytes, sizeof(kMagic));
    // Tested before any other field, because everything after it depends on the format version.
    if (std::uint32_t version = r.U32(); version != PlanetData::kVersion) {
        error =
            fmt::format("baked with format {}, this game reads {}", version, PlanetData::kVersion);
        return false;
    }
    PlanetData d;
    d.planet = r.I32();
    d.name = r.Str();
    d.seed = r.U32();
    d.radius = r.F32();
    d.capRadius = r.F32();
    d.tileSpacing = r.F32();
    for (Vec4& c : d.sectionColors) c = r.Raw<Vec4>();
    d.bareColor = r.Raw<Vec4>();
    d.rimColor = r.Raw<Vec4>();
    for (int& cost : d.oreCosts) cost = r.I32();
    for (float& power : d.digPowers) power = r.F32();
    for (GemLook& g : d.gems) {
        g.cost = r.I32();
        g.color = r.Raw<Vec4>();
        g.size = r.F32();
        g.facets = r.I32();
    }
    std::uint32_t chunkCount = r.U32();
    // The ok() test matters as much as the count: a damaged count of billions ends at the first
    // read that fails.
    for (std::uint32_t k = 0; k < chunkCount && r.ok(); ++k) {
        BakedChunk c;
        c.name = r.Str();
        c.cell.center = r.Raw<Vec3>();
        c.cell.extents = r.Raw<Vec3>();
        c.height = r.Raw<Vec3>();
        c.baseVertex = r.List<Vec3>();
        c.normals = r.List<Vec3>();
        c.uv = r.List<Vec2>();
        c.triangles = r.List<std::uint32_t>();
        c.vertices = r.List<Vec3>();
        c.dug = r.List<float>();
        c.dugOre = r.List<float>();
        c.type = r.Ints();
        c.digPower = r.List<float>();
        c.markerTiles = r.Ints();
        c.markerRotations = r.List<Quat>();
        c.totalCast = r.I32();
        c.totalOres = r.I32();
        c.totalDigOres = r.I32();
        std::uint32_t neighbours = r.U32();
        // Reads at most 27 names; a larger count is refused just below. After an earlier failed
        // read the count comes back as 0, so that message is about a number really present in the
        // file.
        for (std::uint32_t i = 0; i < neighbours && r.ok() && i < 27; ++i)
            c.neighbours.push_back(r.Str());
        if (neighbours > 27) {
            error = fmt::format("chunk {} lists {} neighbours", c.name, neighbours);
            return false;
        }
        // A chunk cut off halfway would fail CheckChunk with a misleading message. Leaving the
        // loop lets the check after the last read report the short file.
        if (!r.ok()) break;
        if (std::string problem = CheckChunk(c); !problem.empty()) {
            error = fmt::format("chunk {}: {}", c.name, problem);
            return false;
        }
        d.chunks.push_back(std::move(c));
    }
    d.ground = ReadMesh(r);
    d.rim = ReadMesh(r);
    std::uint32_t spotCount = r.U32();
    for (std::uint32_t k = 0; k < spotCount && r.ok(); ++k) {
        PlanetSpot s;
        s.kind = r.Str();
        s.name = r.Str();
        s.position = r.Raw<Vec3>();
        s.surfaceY = r.F32();
        d.spots.push_back(std::move(s));
    }
    std::uint32_t oreCount = r.U32();
    for (std::uint32_t k = 0; k < oreCount && r.ok(); ++k) {
        LooseOre o;
        o.cost = r.I32();
        o.position = r.Raw<Vec3>();
        d.looseOres.push_back(o);
    }
    // One test covers the reads above, since a failed reader stays failed and yields empty lists
    // and zero counts.
    if (!r.ok()) {
        error = "the file is cut short";
        return false;
    }
    // Leftover bytes mean that the writer and this reader disagree on the layout, even though
    // every read succeeded.
    if (!r.atEnd()) {
        error = "unexpected bytes after the planet";
        return false;
    }
    if (!IndicesFit(d.ground.triangles, d.ground.vertices.size()) ||
        !IndicesFit(d.rim.triangles, d.rim.vertices.size())) {
        error = "a floor or rim triangle past its vertices";
        return false;
    }
    bool spotsFinite = std::all_of(d.spots.begin(), d.spots.end(),
                                   [](const PlanetSpot& s) { return Finite(s.position); }) &&
                       std::all_of(d.looseOres.begin(), d.looseOres.end(),
                                   [](const LooseOre& o) { return Finite(o.position); });
    if (!AllFinite(d.ground.vertices) || !AllFinite(d.rim.vertices) || !spotsFinite) {
        error = "floor, rim or spots with numbers that are not finite";
        return false;
    }
    // The gem templates are stored at cost - 1 for values 1 to 13, so a cost of 0 or 14 would fall
    // outside that array.
    for (int cost : d.oreCosts) {
        if (cost < 1 || cost > 13) {
            error = fmt::format("ore cost {} outside 1..13", cost);
            return false;
        }
    }
    for (const LooseOre& o : d.looseOres) {
        if (o.cost < 1 || o.cost > 13) {
            error = fmt::format("loose ore cost {} outside 1..13", o.cost);
            return false;
        }
    }
    out = std::move(d);
    return true;
}

std::string PlanetFileName(int planet) {
    return fmt::format("planet{:02}.bin", planet);
}

// An empty path removes the override and brings back the search in PlanetDataFolder.
void SetPlanetDataFolder(const std::filesystem::path& folder) {
    FolderOverride() = folder;
}

std::filesystem::path PlanetDataFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
#ifdef __EMSCRIPTEN__
    // No binary to stand beside: a page has its planets packed at /planets, and the tests
    // under node run in the build folder.
    return "planets";
#else
    std::error_code ec;
    // On Linux this link names the running binary, which makes the result independent of the
    // working directory. Where it cannot be read, the relative folder below is used.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "planets";
    // Tests and benchmarks run from folders one below the game binary's.
    std::filesystem::path beside = exe.parent_path() / "planets";
    // For a binary at build/tests/run, `beside` is build/tests/planets and `above` is
    // build/planets.
    std::filesystem::path above = exe.parent_path().parent_path() / "planets";
    // The upper folder wins only when it exists and the nearer one does not. With neither present
    // the nearer one is returned, so the load error names that path.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(above, ec)) return above;
    return beside;
#endif
}

// Failures are logged here with the planet and path, and `out` keeps its old content.
bool LoadPlanetData(int planet, PlanetData& out) {
    std::filesystem::path file = PlanetDataFolder() / PlanetFileName(planet);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Planet {} has no baked data at {}", planet, file.string());
        return false;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; clamping it to 0 yields an empty buffer instead of an enormous
    // size.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // After a short read the buffer's tail would be zeros. Emptying it makes the decoder refuse
    // the file at its first test.
    if (!in) bytes.clear();
    std::string error;
    if (!DecodePlanetData(bytes, out, error)) {
        Log::Error("Planet {} at {} cannot be used: {}", planet, file.string(), error);
        return false;
    }
    return true;
}

}  // namespace siphon
