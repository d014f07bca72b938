#pragma once
// The save-file JSON type and its never-throwing helpers, without the full
// nlohmann header (which costs seconds per file): enough for headers and for
// code that only reads values. Code that builds values includes Json.h.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace siphon {

/// Objects keep their keys in insertion order; numbers are single-precision
/// floats, so they print in the shortest form that reads back to the same float.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

/// Compact text. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string JsonDump(const Json& value);

/// Nesting that no file of the game comes near (a save nests four deep); a
/// value nested much deeper would overflow the stack when copied or printed.
constexpr int kJsonMaxDepth = 64;

/// Parses all of `text`; on bad text, or arrays and objects nested deeper
/// than `maxDepth`, returns false with `error` saying where and why, and
/// leaves `out` unchanged. Never throws.
bool JsonParse(std::string_view text, Json& out, std::string& error, int maxDepth = kJsonMaxDepth);

/// Typed readers for data that may be damaged: each returns false and leaves
/// `out` unchanged when the value has the wrong type or does not fit. A list
/// is read whole or not at all, since its positions carry meaning.
bool JsonGet(const Json& value, int& out);
bool JsonGet(const Json& value, float& out);
bool JsonGet(const Json& value, bool& out);
bool JsonGet(const Json& value, std::string& out);
bool JsonGet(const Json& value, std::vector<int>& out);
bool JsonGet(const Json& value, std::vector<float>& out);
bool JsonGet(const Json& value, std::vector<bool>& out);

/// The member `key` of an object, or null when `object` is not an object or lacks it.
const Json* JsonFind(const Json& object, const char* key);

/// The member `key` of an object read as above; false also when it is missing.
template <class T>
bool JsonGet(const Json& object, const char* key, T& out) {
    const Json* member = JsonFind(object, key);
    return member && JsonGet(*member, out);
}

}  // namespace siphon
