/*
 * Writes a SaveData as one JSON object and reads it back. Both directions walk kFields, where each
 * row pairs a key with a write and a read function. Writing appends to a single string, with no
 * JSON tree in between. Reading parses the whole text first, then passes each key to a Reader,
 * which checks the values and notes what it had to refuse. Lists of independent pieces lose only
 * their bad entries, while lists matched by position are not shortened, because a gap would shift
 * everything after it.
 */
#include "game/persistence/SaveDataJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/storage/Json.h"
#include "game/ore/GemPool.h"

namespace siphon {
namespace {

// ------------------------------------------------------------------ writing

// Numbers are formatted straight into the text's own buffer.
template <class T>
void PutNumber(std::string& out, T value) {
    // Enough for the longest int, 11 characters with its sign, and for the shortest form of a
    // float, so to_chars() cannot run out of room and its error code is not looked at.
    constexpr std::size_t kRoom = 32;
    const std::size_t at = out.size();
    out.resize(at + kRoom);
    char* end = std::to_chars(out.data() + at, out.data() + at + kRoom, value).ptr;
    // Cuts off the unused room: writing 42 grows the text by 32 characters and then leaves 2 of
    // them.
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void Put(std::string& out, int value) {
    PutNumber(out, value);
}

// Shortest text that reads back to the same float. JSON has no infinities:
// a value that is not finite is written as 0 rather than as a broken file.
void Put(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    PutNumber(out, value);
}

void Put(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void PutString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of non-ASCII text are negative and would pass for
        // control characters below 0x20. As unsigned values they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += fmt::format("\\u{:04x}", u);
        } else {
            out += c;
        }
    }
    out += '"';
}

// The key is written without escaping, so it must hold no quote, backslash or control character.
// Pass first for the opening key of an object, which takes no comma before it.
void Key(std::string& out, const char* key, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += key;
    out += "\":";
}

template <class T>
void PutList(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (k) out += ',';
        // An element of a vector<bool> can be a proxy object; the cast hands Put() a plain bool,
        // so the right overload is chosen.
        Put(out, static_cast<T>(list[k]));
    }
    out += ']';
}

void PutChunk(std::string& out, const DigChuckData& chunk) {
    // Goes through the same function that callers can use to make entries ahead, so both ways give
    // the same text.
    AppendChunkText(chunk.name, chunk.dug, chunk.digOre, out);
}

void PutOre(std::string& out, const OreSaveData& ore) {
    // The += returns the string itself, so the brace is in place before Key() adds the name.
    Key(out += '{', "cost", true);
    Put(out, ore.cost);
    Key(out, "position");
    Key(out += '{', "x", true);
    Put(out, ore.position.x);
    Key(out, "y");
    Put(out, ore.position.y);
    Key(out, "z");
    Put(out, ore.position.z);
    // Closes the position object first; Key() then adds the comma that separates it from the
    // rotation.
    Key(out += "}", "rotation");
    Key(out += '{', "x", true);
    Put(out, ore.rotation.x);
    Key(out, "y");
    Put(out, ore.rotation.y);
    Key(out, "z");
    Put(out, ore.rotation.z);
    Key(out, "w");
    Put(out, ore.rotation.w);
    out += "}}";
}

template <class T, class F>
void PutRecords(std::string& out, const std::vector<T>& list, F putOne) {
    out += '[';
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (k) out += ',';
        putOne(out, list[k]);
    }
    out += ']';
}

// ------------------------------------------------------------------ reading

bool Finite(const std::vector<float>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool ValidCost(int cost) {
    // Both ends are included. A cost left at 0 is refused.
    return cost >= 1 && cost <= GemPool::kValues;
}

// Checks one key at a time and copies usable values into the record. It keeps references only, so
// the parsed root and the report must outlive it. A missing key returns without a word, because
// ReadSaveData() has already reported it.
class Reader {
  public:
    Reader(const Json& root, SaveReadReport& report) : root_(root), report_(report) {}

    template <class T>
    void Scalar(const char* key, T& out) {
        const Json* value = JsonFind(root_, key);
        if (!value) return;
        // Read into a local first, so a refused value leaves the record's own one in place.
        T read{};
        if (!JsonGet(*value, read) || !FiniteValue(read)) return Problem(key, "not a usable value");
        out = read;
    }

    // A list whose positions carry meaning: whole or not at all.
    template <class T>
    void WholeList(const char* key, std::vector<T>& out) {
        const Json* value = JsonFind(root_, key);
        if (!value) return;
        if (!JsonGet(*value, out)) Problem(key, "not a list of the right kind; ignored");
    }

    // A list of costs: damaged or impossible costs are dropped.
    void Costs(const char* key, std::vector<int>& out) {
        const Json* value = JsonFind(root_, key);
        if (!value) return;
        if (!value->is_array()) return Problem(key, "not a list; ignored");
        // Costs of 3, 0, -2 and 5 keep 3 and 5 and give one problem that counts 2 dropped. Closing
        // the gaps does no harm, since a place in a pile has no meaning of its own.
        int dropped = 0;
        for (const Json& element : *value) {
            int cost = 0;
            if (JsonGet(element, cost) && ValidCost(cost))
                out.push_back(cost);
            else
                ++dropped;
        }
        if (dropped)
            Problem(key, fmt::format("{} costs outside 1..13 or not numbers dropped", dropped));
    }

    void Chunks(std::vector<DigChuckData>& out) {
        const Json* value = JsonFind(root_, "digChuckDatas");
        if (!value) return;
        if (!value->is_array()) return Problem("digChuckDatas", "not a list; ignored");
        out.reserve(value->size());
        for (std::size_t k = 0; k < value->size(); ++k) {
            const Json& element = (*value)[k];
            DigChuckData chunk;
            // A damaged entry keeps its place, so the chunks after it still line up.
            if (!JsonGet(element, "name", chunk.name) || !JsonGet(element, "dug", chunk.dug) ||
                !JsonGet(element, "digOre", chunk.digOre) || !Finite(chunk.dug) ||
                !Finite(chunk.digOre)) {
                Problem("digChuckDatas",
                        fmt::format("entry {} is damaged; that chunk is skipped", k));
                // Some fields may have been filled before a later one failed, so the whole entry
                // is emptied.
                chunk = {};
            }
            out.push_back(std::move(chunk));
        }
    }

    void Ores(std::vector<OreSaveData>& out) {
        const Json* value = JsonFind(root_, "oreSaveDatas");
        if (!value) return;
        if (!value->is_array()) return Problem("oreSaveDatas", "not a list; ignored");
        int dropped = 0;
        for (const Json& element : *value) {
            OreSaveData ore;
            const Json* p = JsonFind(element, "position");
            const Json* r = JsonFind(element, "rotation");
            // The order of the tests matters: p and r are checked before they are dereferenced,
            // and Finite() comes last, once all seven numbers have been read.
            bool ok = JsonGet(element, "cost", ore.cost) && ValidCost(ore.cost) && p && r &&
                      JsonGet(*p, "x", ore.position.x) && JsonGet(*p, "y", ore.position.y) &&
                      JsonGet(*p, "z", ore.position.z) && JsonGet(*r, "x", ore.rotation.x) &&
                      JsonGet(*r, "y", ore.rotation.y) && JsonGet(*r, "z", ore.rotation.z) &&
                      JsonGet(*r, "w", ore.rotation.w) &&
                      Finite({ore.position.x, ore.position.y, ore.position.z, ore.rotation.x,
                              ore.rotation.y, ore.rotation.z, ore.rotation.w});
            if (!ok) {
                ++dropped;
                continue;
            }
            // A hand-made rotation need not be of unit length.
            float length = glm::length(ore.rotation);
            // A rotation with w = 2 and zeros elsewhere has length 2 and becomes w = 1. A length
            // near zero has no direction to keep and would spoil the division, so it becomes the
            // identity.
            ore.rotation = length > 1e-6f ? ore.rotation / length : Identity();
            out.push_back(ore);
        }
        if (dropped) Problem("oreSaveDatas", fmt::format("{} damaged pieces dropped", dropped));
    }

    void DigObjects(std::vector<DigObjData>& out) {
        const Json* value = JsonFind(root_, "digObjDatas");
        if (!value) return;
        // Filled apart from the record, so a bad entry halfway leaves out untouched.
        std::vector<DigObjData> list;
        bool ok = value->is_array();
        for (std::size_t k = 0; ok && k < value->size(); ++k) {
            DigObjData d;
            // Only presence and kind are tested here; DigObjManager::Load() refuses impossible
            // ranges later, entry by entry.
            ok = JsonGet((*value)[k], "Part", d.Part) && JsonGet((*value)[k], "Crack", d.Crack);
            list.push_back(d);
        }
        if (!ok) return Problem("digObjDatas", "not a list of Part and Crack; ignored");
        out = std::move(list);
    }

    void Cash(CashData& out) {
        const Json* value = JsonFind(root_, "cashData");
        if (!value) return;
        // Both numbers must be readable before either reaches the record, so a new count never
        // stands beside an old cost.
        CashData read;
        if (!JsonGet(*value, "objects", read.objects) ||
            !JsonGet(*value, "lastCost", read.lastCost))
            return Problem("cashData", "objects and lastCost are not both whole numbers; ignored");
        out = read;
    }

  private:
    // For a float this overload wins over the template below, which lets other types through
    // unchecked.
    static bool FiniteValue(float v) { return std::isfinite(v); }
    template <class T>
    static bool FiniteValue(const T&) {
        return true;
    }
    void Problem(const char* key, const std::string& what) {
        report_.problems.push_back(fmt::format("\"{}\": {}", key, what));
    }

    const Json& root_;
    SaveReadReport& report_;
};

// ------------------------------------------------------------ the fields

// What the writer has at hand: the record, and the chunk entries when they
// were made ahead.
struct Written {
    const SaveData& data;
    // Null means the entries are made from data.digChuckDatas; otherwise these texts are written
    // in its place.
    const std::vector<std::string>* chunkEntries;
};

// Every key of the file, in file order, with how it is written and read. The
// writer and the reader walk this one table, so no field can be written and
// forgotten on the way back.
struct Field {
    const char* key;
    void (*write)(std::string& out, const Written& w);
    void (*read)(Reader& r, const char* key, SaveData& d);
};

// Member is a pointer to a SaveData member fixed at compile time. Each use therefore becomes an
// ordinary function that fits the pointers in Field, and the member's type selects the Put()
// overload. The four templates after this one work the same way.
template <auto Member>
void WriteValue(std::string& out, const Written& w) {
    Put(out, w.data.*Member);
}
template <auto Member>
void WriteList(std::string& out, const Written& w) {
    PutList(out, w.data.*Member);
}
template <auto Member>
void ReadValue(Reader& r, const char* key, SaveData& d) {
    r.Scalar(key, d.*Member);
}
template <auto Member>
void ReadWholeList(Reader& r, const char* key, SaveData& d) {
    r.WholeList(key, d.*Member);
}
template <auto Member>
void ReadCosts(Reader& r, const char* key, SaveData& d) {
    r.Costs(key, d.*Member);
}

void WriteChunks(std::string& out, const Written& w) {
    // Entries made ahead are pasted in unchecked, so each must be one complete JSON object as
    // AppendChunkText() writes it, in the order of the chunks.
    if (w.chunkEntries)
        PutRecords(out, *w.chunkEntries, [](std::string& o, const std::string& e) { o += e; });
    else
        PutRecords(out, w.data.digChuckDatas, PutChunk);
}

void WriteDigObjects(std::string& out, const Written& w) {
    PutRecords(out, w.data.digObjDatas, [](std::string& o, const DigObjData& obj) {
        Key(o += '{', "Part", true);
        Put(o, obj.Part);
        Key(o, "Crack");
        Put(o, obj.Crack);
        o += '}';
    });
}

void WriteCash(std::string& out, const Written& w) {
    Key(out += '{', "objects", true);
    Put(out, w.data.cashData.objects);
    Key(out, "lastCost");
    Put(out, w.data.cashData.lastCost);
    out += '}';
}

// The piles use ReadCosts, where a bad entry can be dropped. PowerUps and cashObjStates use
// ReadWholeList, because entry k belongs to object k. A new field needs a row here, and its key in
// kKeys if its absence is to be reported.
const Field kFields[] = {
    {"digChuckDatas", WriteChunks,
     [](Reader& r, const char*, SaveData& d) { r.Chunks(d.digChuckDatas); }},
    {"oreSaveDatas",
     [](std::string& out, const Written& w) { PutRecords(out, w.data.oreSaveDatas, PutOre); },
     [](Reader& r, const char*, SaveData& d) { r.Ores(d.oreSaveDatas); }},
    {"playerStacker", WriteList<&SaveData::playerStacker>, ReadCosts<&SaveData::playerStacker>},
    {"worker1Stacker", WriteList<&SaveData::worker1Stacker>, ReadCosts<&SaveData::worker1Stacker>},
    {"worker2Stacker", WriteList<&SaveData::worker2Stacker>, ReadCosts<&SaveData::worker2Stacker>},
    {"digObjDatas", WriteDigObjects,
     [](Reader& r, const char*, SaveData& d) { r.DigObjects(d.digObjDatas); }},
    {"cashData", WriteCash, [](Reader& r, const char*, SaveData& d) { r.Cash(d.cashData); }},
    {"PowerUps", WriteList<&SaveData::PowerUps>, ReadWholeList<&SaveData::PowerUps>},
    {"BombCount", WriteValue<&SaveData::BombCount>, ReadValue<&SaveData::BombCount>},
    {"Progress", WriteValue<&SaveData::Progress>, ReadValue<&SaveData::Progress>},
    {"BonusVisited", WriteValue<&SaveData::BonusVisited>, ReadValue<&SaveData::BonusVisited>},
    {"JetpackCooldown", WriteValue<&SaveData::JetpackCooldown>,
     ReadValue<&SaveData::JetpackCooldown>},
    {"BlackholeCooldown", WriteValue<&SaveData::BlackholeCooldown>,
     ReadValue<&SaveData::BlackholeCooldown>},
    {"ExtraDynamiteCooldown", WriteValue<&SaveData::ExtraDynamiteCooldown>,
     ReadValue<&SaveData::ExtraDynamiteCooldown>},
    {"cashObjStates", WriteList<&SaveData::cashObjStates>, ReadWholeList<&SaveData::cashObjStates>},
    {"AutoMinerOres", WriteList<&SaveData::AutoMinerOres>, ReadCosts<&SaveData::AutoMinerOres>},
};

}  // namespace

void AppendChunkText(const std::string& name, const std::vector<float>& dug,
                     const std::vector<float>& digOre, std::string& out) {
    Key(out += '{', "name", true);
    PutString(out, name);
    Key(out, "dug");
    PutList(out, dug);
    Key(out, "digOre");
    PutList(out, digOre);
    out += '}';
}

// Appends to whatever out already holds and does not clear it. The data and any chunk entries are
// only borrowed for the length of the call.
void AppendSaveDataText(const SaveData& d, std::string& out,
                        const std::vector<std::string>* chunkEntries) {
    const Written w{d, chunkEntries};
    bool first = true;
    out += '{';
    for (const Field& field : kFields) {
        Key(out, field.key, first);
        first = false;
        field.write(out, w);
    }
    out += '}';
}

std::string SaveDataText(const SaveData& data) {
    std::string out;
    AppendSaveDataText(data, out);
    return out;
}

// Pass a fresh record: Chunks(), Ores() and Costs() add to the lists they are given, and a missing
// key leaves its part as it was.
SaveReadReport ReadSaveData(std::string_view text, SaveData& out) {
    SaveReadReport report;
    Json root;
    std::string error;
    // Text that does not parse returns with parsed still false and the record untouched.
    if (!JsonParse(text, root, error)) {
        report.problems.push_back(fmt::format("it is not JSON ({})", error));
        return report;
    }
    if (!root.is_object()) {
        report.problems.push_back("it is not a JSON object");
        return report;
    }
    // From here on parsed stays true, even when fields turn out damaged, so it tells an unreadable
    // file from one with problems in some parts.
    report.parsed = true;
    // A missing key starts that part fresh; each is named once.
    static constexpr const char* kKeys[] = {"digChuckDatas",     "oreSaveDatas",
                                            "playerStacker",     "worker1Stacker",
                                            "worker2Stacker",    "digObjDatas",
                                            "cashData",          "PowerUps",
                                            "BombCount",         "Progress",
                                            "BonusVisited",      "JetpackCooldown",
                                            "BlackholeCooldown", "ExtraDynamiteCooldown",
                                            "cashObjStates",     "AutoMinerOres"};
    // Runs before the fields are read, so missing keys come ahead of damaged values in the problem
    // list.
    for (const char* key : kKeys)
        if (!JsonFind(root, key))
            report.problems.push_back(fmt::format("\"{}\": missing; that part starts fresh", key));
    Reader r(root, report);
    for (const Field& field : kFields) field.read(r, field.key, out);
    return report;
}

}  // namespace siphon
