/*
 * Turns planets.json text into a PlanetCatalog, forgiving about single fields and strict about the
 * overall shape. LoadPlanetCatalog reads the file and hands its text to ParsePlanetCatalog, which
 * reads the gems, then the shared stations, then the planets, so that ReadPlanet can start each
 * planet with those stations. Values come in through FieldReader, which leaves a field at its
 * default when the key is absent or unusable; many numbers then pass through Limit, which pulls
 * them into range. Trouble with a single field goes to the log, while the error string is kept for
 * text that yields no catalogue.
 */
#include "content/planets/PlanetParams.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {
namespace {

// Accepts exactly #rrggbb, with hex digits in either case, and sets alpha to 1. `out` is written
// only after all six digits have passed, so a bad text leaves it as it was; the callers rely on
// that to keep their defaults.
bool ParseColor(const std::string& text, Vec4& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Each digit moves the earlier ones up by four bits: "#ff8000" ends as 0xff8000, which
        // splits into 255, 128 and 0, or about 1.0, 0.5 and 0.0.
        value = value * 16 + digit;
    }
    out = Vec4(((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
               (value & 0xff) / 255.0f, 1.0f);
    return true;
}

// Reads one optional field; a present field of the wrong type is logged and ignored.
class FieldReader {
  public:
    // Keeps a reference to the object but its own copy of the context, so the JSON must outlive
    // the reader.
    FieldReader(const Json& object, std::string context)
        : object_(object), context_(std::move(context)) {}

    template <class T>
    void Read(const char* key, T& field) {
        const Json* member = JsonFind(object_, key);
        if (!member) return;
        // Converts into a copy, so a failed JsonGet cannot leave a half-changed field behind.
        T value = field;
        if (JsonGet(*member, value)) {
            field = value;
        } else {
            Log::Warn("{}: field \"{}\" has the wrong type; keeping {}", context_, key,
                      "the default");
        }
    }
    // Reads through an int first to catch negative numbers, which a plain cast would turn into
    // huge ones: -1 would become 4294967295.
    void Read(const char* key, std::uint32_t& field) {
        int value = static_cast<int>(field);
        Read(key, value);
        if (value < 0) {
            Log::Warn("{}: \"{}\" must not be negative", context_, key);
            return;
        }
        field = static_cast<std::uint32_t>(value);
    }
    void ReadColor(const char* key, Vec4& field) {
        std::string text;
        const Json* member = JsonFind(object_, key);
        if (!member) return;
        if (!JsonGet(*member, text) || !ParseColor(text, field))
            Log::Warn("{}: colour \"{}\" is not #rrggbb; keeping the default", context_, key);
    }
    // All or nothing: a list of any length other than N changes no element, so new values never
    // mix with defaults.
    template <class T, std::size_t N>
    void ReadArray(const char* key, std::array<T, N>& field) {
        const Json* member = JsonFind(object_, key);
        if (!member) return;
        std::vector<T> values;
        if (!JsonGet(*member, values) || values.size() != N) {
            Log::Warn("{}: \"{}\" must be a list of {} numbers; keeping the default", context_, key,
                      N);
            return;
        }
        std::copy(values.begin(), values.end(), field.begin());
    }
    // Null both for an absent key and for a member that is not an object; ReadPlanet then skips
    // the whole group without a warning.
    const Json* Child(const char* key) const {
        const Json* member = JsonFind(object_, key);
        return member && member->is_object() ? member : nullptr;
    }
    const std::string& context() const { return context_; }

  private:
    const Json& object_;
    std::string context_;
};

// Both ends count as allowed. A capAngle of 40 with the range 5..28 is logged and becomes 28.
template <class T>
void Limit(T& value, T lo, T hi, const std::string& context, const char* what) {
    if (value >= lo && value <= hi) return;
    T clamped = std::clamp(value, lo, hi);
    Log::Warn("{}: {} {} is outside {}..{}; using {}", context, what, value, lo, hi, clamped);
    value = clamped;
}

std::vector<StationSpot> ReadStations(const Json& list, const std::string& context) {
    std::vector<StationSpot> out;
    if (!list.is_array()) {
        Log::Warn("{}: \"stations\" must be a list", context);
        return out;
    }
    for (const Json& entry : list) {
        StationSpot spot;
        FieldReader f(entry, context + " station");
        f.Read("name", spot.name);
        f.Read("angle", spot.angle);
        f.Read("r", spot.r);
        f.Read("clear", spot.clear);
        // `r` is a fraction of the cap radius, so 0.85 keeps a spot's centre well inside the rim
        // at 1.0.
        Limit(spot.r, 0.0f, 0.85f, f.context(), "r");
        Limit(spot.clear, 0.0f, 8.0f, f.context(), "clear");
        out.push_back(spot);
    }
    return out;
}

// Reads all fields first and limits them together at the end, so the nested groups get the same
// checks as the top-level fields.
PlanetParams ReadPlanet(const Json& entry, int index, const std::vector<StationSpot>& stations) {
    PlanetParams p;
    p.planet = index + 1;
    p.stations = stations;
    std::string context = fmt::format("planets.json planet {}", index + 1);
    FieldReader f(entry, context);
    // The entry's own number is compared but never stored, since the position in the list decides.
    // Starting from p.planet means that an entry without the field raises no warning.
    int number = p.planet;
    f.Read("planet", number);
    if (number != p.planet)
        Log::Warn("{}: lists itself as planet {}; planets are numbered by their order", context,
                  number);
    f.Read("name", p.name);
    f.Read("seed", p.seed);
    f.Read("radius", p.radius);
    f.Read("capAngle", p.capAngle);
    f.Read("tileSpacing", p.tileSpacing);
    f.Read("oreSpacing", p.oreSpacing);
    f.Read("soilDepth", p.soilDepth);
    f.Read("chunkSize", p.chunkSize);
    f.Read("pixelsPerTile", p.pixelsPerTile);
    f.Read("seams", p.seams);
    f.Read("seamWidth", p.seamWidth);
    f.Read("rimHeight", p.rimHeight);
    f.Read("clearingFalloff", p.clearingFalloff);
    f.Read("extraOres", p.extraOres);
    f.Read("digObjects", p.digObjects);
    f.Read("cashObjects", p.cashObjects);
    f.Read("fossils", p.fossils);
    f.ReadArray("oreCosts", p.oreCosts);
    f.ReadArray("digPowers", p.digPowers);
    if (const Json* relief = f.Child("relief")) {
        FieldReader r(*relief, context + " relief");
        r.Read("amplitude", p.reliefAmplitude);
        r.Read("wavelength", p.reliefWavelength);
    }
    if (const Json* soil = f.Child("soil")) {
        FieldReader s(*soil, context + " soil");
        s.Read("min", p.soilMin);
        s.Read("wavelength", p.soilWavelength);
    }
    if (const Json* sections = f.Child("sections")) {
        FieldReader s(*sections, context + " sections");
        s.Read("wavelength", p.sectionWavelength);
        s.ReadArray("weights", p.sectionWeights);
    }
    if (const Json* palette = f.Child("palette")) {
        FieldReader c(*palette, context + " palette");
        // A list of the wrong length is dropped whole, but in a list of three a bad colour costs
        // only its own slot.
        if (const Json* list = JsonFind(*palette, "sections")) {
            if (list->is_array() && list->size() == 3) {
                for (int k = 0; k < 3; ++k) {
                    std::string text;
                    if (!JsonGet((*list)[k], text) || !ParseColor(text, p.sectionColors[k]))
                        Log::Warn("{}: section colour {} is not #rrggbb", c.context(), k);
                }
            } else {
                Log::Warn("{}: \"sections\" must list three colours", c.context());
            }
        }
        c.ReadColor("bare", p.bareColor);
        c.ReadColor("rim", p.rimColor);
    }
    // A planet's own list replaces the shared one rather than adding to it, so an empty list
    // leaves the planet without stations.
    if (const Json* own = JsonFind(entry, "stations")) p.stations = ReadStations(*own, context);

    Limit(p.radius, 8.0f, 200.0f, context, "radius");
    Limit(p.capAngle, 5.0f, 28.0f, context, "capAngle");
    Limit(p.tileSpacing, 0.35f, 0.5f, context, "tileSpacing");
    Limit(p.oreSpacing, 1, 64, context, "oreSpacing");
    Limit(p.soilDepth, 0.2f, 3.0f, context, "soilDepth");
    Limit(p.chunkSize, 2.0f, 40.0f, context, "chunkSize");
    Limit(p.pixelsPerTile, 1.0f, 4.0f, context, "pixelsPerTile");
    Limit(p.reliefAmplitude, 0.0f, 2.0f, context, "relief amplitude");
    Limit(p.reliefWavelength, 2.0f, 100.0f, context, "relief wavelength");
    Limit(p.soilMin, 0.0f, 1.0f, context, "soil min");
    Limit(p.soilWavelength, 1.0f, 100.0f, context, "soil wavelength");
    Limit(p.sectionWavelength, 1.0f, 100.0f, context, "section wavelength");
    Limit(p.seams, 0, 20, context, "seams");
    Limit(p.seamWidth, 0.2f, 5.0f, context, "seamWidth");
    Limit(p.rimHeight, 0.5f, 5.0f, context, "rimHeight");
    Limit(p.clearingFalloff, 0.5f, 10.0f, context, "clearingFalloff");
    Limit(p.extraOres, 0, 200, context, "extraOres");
    Limit(p.digObjects, 0, 50, context, "digObjects");
    Limit(p.cashObjects, 0, 50, context, "cashObjects");
    Limit(p.fossils, 0, 50, context, "fossils");
    // A cost picks its gem at index cost - 1 in an array of 13, hence the range.
    for (int& cost : p.oreCosts) Limit(cost, 1, 13, context, "ore cost");
    for (float& power : p.digPowers) Limit(power, 0.0f, 10.0f, context, "dig power");
    // Each weight is clamped before it is added, so a negative one cannot eat into the total. The
    // weights need no fixed sum: 5, 3 and 2 add up to 10 and become 0.5, 0.3 and 0.2.
    float total = 0.0f;
    for (float& w : p.sectionWeights) {
        Limit(w, 0.0f, 100.0f, context, "section weight");
        total += w;
    }
    // Keeps the division below away from a zero total.
    if (total <= 0.0f) {
        Log::Warn("{}: section weights add up to 0; using equal shares", context);
        p.sectionWeights = {1.0f / 3, 1.0f / 3, 1.0f / 3};
    } else {
        for (float& w : p.sectionWeights) w /= total;
    }
    return p;
}

}  // namespace

bool ParsePlanetCatalog(std::string_view text, PlanetCatalog& out, std::string& error) {
    Json root;
    if (!JsonParse(text, root, error)) return false;
    if (!root.is_object()) {
        error = "the top level is not an object";
        return false;
    }
    const Json* planets = JsonFind(root, "planets");
    if (!planets || !planets->is_array() || planets->empty()) {
        error = "\"planets\" is missing or empty";
        return false;
    }
    // Everything is gathered in a local catalogue and moved out at the end, so a failed parse
    // leaves the caller's `out` unchanged.
    PlanetCatalog catalog;
    // Costs are set up front because the list may cover just some of the 13 values.
    for (int k = 0; k < 13; ++k) catalog.gems[k].cost = k + 1;
    if (const Json* gems = JsonFind(root, "gems"); gems && gems->is_array()) {
        for (const Json& entry : *gems) {
            FieldReader f(entry, "planets.json gem");
            // This first look serves only to learn the cost. Without a "cost" field it stays at 1,
            // so such an entry changes the gem of value 1.
            GemLook look;
            f.Read("cost", look.cost);
            if (look.cost < 1 || look.cost > 13) {
                Log::Warn("planets.json: gem cost {} is outside 1..13; skipped", look.cost);
                continue;
            }
            // Goes on from the stored look, so an entry changes just the fields it lists, and a
            // second entry for the same cost builds on the first.
            look = catalog.gems[look.cost - 1];
            f.ReadColor("color", look.color);
            f.Read("size", look.size);
            f.Read("facets", look.facets);
            Limit(look.size, 0.05f, 1.0f, f.context(), "size");
            Limit(look.facets, 3, 12, f.context(), "facets");
            catalog.gems[look.cost - 1] = look;
        }
    } else {
        Log::Warn("planets.json: no \"gems\" list; every gem uses the default look");
    }
    std::vector<StationSpot> stations;
    if (const Json* list = JsonFind(root, "stations"))
        stations = ReadStations(*list, "planets.json");
    for (std::size_t i = 0; i < planets->size(); ++i)
        catalog.planets.push_back(ReadPlanet((*planets)[i], static_cast<int>(i), stations));
    out = std::move(catalog);
    return true;
}

bool LoadPlanetCatalog(const std::filesystem::path& file, PlanetCatalog& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParsePlanetCatalog(text.str(), out, error)) {
        // The parser knows nothing of the file, so its name is put before the message here.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace siphon
