/*
 * Checks a link's scheme and characters, then hands it to SDL, or only logs it when SDL's video
 * isn't running.
 */
#include "engine/platform/Browser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace siphon {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char want, char got) {
               return std::tolower(static_cast<unsigned char>(got)) == want;
           });
}

}  // namespace

bool Browser::OpenURL(std::string_view url) {
    const bool allowed = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://") ||
                         StartsWithNoCase(url, "mailto:");
    // Refuses control characters. Without the cast, bytes from 0x80 up would be negative where
    // char is signed and count as below 0x20.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (!allowed || !clean) {
        Log::Warn("Browser: refused to open '{}': only http, https and mailto links open", url);
        return false;
    }
    // Headless runs never start SDL's video, and a test must not open a browser.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Info("Browser: would open {}", url);
        return true;
    }
    // SDL needs a terminated string, which a string_view doesn't promise.
    std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warn("Browser: could not open {}: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("Browser: opened {}", url);
    return true;
}

}  // namespace siphon
