#pragma once
// The hidden tap code: two invisible tap areas append "0" and "1", and the
// last taps, as many as the code is long, are kept. When they spell the code
// the debug panel may open.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Signal.h"

namespace siphon {

class DebugUnlocker : public Behaviour {
  public:
    std::string UnlockStr = "01101001";  ///< the code, eight taps of "0" and "1"
    std::string CurStr;                  ///< the last taps
    Signal<> unlocked;                   ///< the taps spell the code

    void OnEnable() override { CurStr.clear(); }
    void PointZero() { Tap('0'); }
    void PointOne() { Tap('1'); }
    /// True when the last taps spell the code.
    bool Check() const { return !UnlockStr.empty() && CurStr == UnlockStr; }

  private:
    void Tap(char c);
};

}  // namespace siphon
