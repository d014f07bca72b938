/*
 * Turns save text into JSON values and back, and reads typed C++ values out of them. Parsing scans
 * the raw text for nesting first and builds a value only if that passes. The readers test a
 * value's type before converting it, because the library's get throws on a mismatch, and the list
 * readers run the single-value readers on each element.
 */
#include "engine/storage/Json.h"

#include <limits>

namespace siphon {
namespace {

// Elements gather in a local list that replaces out only at the end, so [1, "x"] read as ints
// fails at the second element and changes nothing.
template <class T, class ReadOne>
bool ReadList(const Json& value, std::vector<T>& out, ReadOne readOne) {
    if (!value.is_array()) return false;
    std::vector<T> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        // A std::vector<bool> has no real bool elements to pass by reference, hence the separate
        // item.
        T item{};
        if (!readOne(element, item)) return false;
        list.push_back(item);
    }
    out = std::move(list);
    return true;
}

// The offset where nesting first goes deeper than `maxDepth`, or npos. Brackets
// inside strings do not count; text that is not JSON is left to the parser.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    // With maxDepth 2, the text [[[ returns 2, the offset of the third bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string.
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return k;
        } else if (c == ']' || c == '}') {
            // Stray closers can take this below zero, but the parser stops at the first one.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string JsonDump(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool JsonParse(std::string_view text, Json& out, std::string& error, int maxDepth) {
    if (std::size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
        error = "nesting deeper than " + std::to_string(maxDepth) + " levels at byte " +
                std::to_string(at);
        return false;
    }
    try {
        // If parse throws, the assignment never happens.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool JsonGet(const Json& value, int& out) {
    // Unsigned goes first because is_number_integer also accepts it: 18446744073709551615 read as
    // int64 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool JsonGet(const Json& value, float& out) {
    // Whole numbers count too: a hand-edited file may write 2 for 2.0.
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

bool JsonGet(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool JsonGet(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool JsonGet(const Json& value, std::vector<int>& out) {
    return ReadList(value, out, [](const Json& e, int& v) { return JsonGet(e, v); });
}

bool JsonGet(const Json& value, std::vector<float>& out) {
    return ReadList(value, out, [](const Json& e, float& v) { return JsonGet(e, v); });
}

bool JsonGet(const Json& value, std::vector<bool>& out) {
    return ReadList(value, out, [](const Json& e, bool& v) { return JsonGet(e, v); });
}

const Json* JsonFind(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer refers into object, so it lasts only while that member does; a member holding
    // null still gives a non-null pointer.
    return it == object.end() ? nullptr : &*it;
}

}  // namespace siphon
