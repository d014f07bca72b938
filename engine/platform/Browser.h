#pragma once
// Opens web pages (the rate-us and privacy links) in the device's browser.
#include <string_view>

namespace siphon {

class Browser {
  public:
    /// Opens http(s) and mailto links; other schemes are refused with a log
    /// line, so data never picks what the system runs. Without a window
    /// (headless) the link is only logged. True when it was handed on.
    static bool OpenURL(std::string_view url);
};

}  // namespace siphon
