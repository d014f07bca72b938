#pragma once
// Taps given on the command line (--tap), fed through the same Input feed a
// finger uses, so a bounded run can open a panel for a screenshot. Add it
// before the EventSystem, as the bot's thumb is.
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/EngineService.h"

namespace siphon {

class ScriptedTaps : public EngineService {
  public:
    explicit ScriptedTaps(std::vector<ScriptedTap> taps) : taps_(std::move(taps)) {}
    const char* ServiceName() const override { return "ScriptedTaps"; }
    void BeginFrame() override;

  private:
    static constexpr int kFingerId = 11;  ///< apart from the mouse, first touch and the bot
    std::vector<ScriptedTap> taps_;
    int frame_ = 0;
    bool down_ = false;
    Vec2 at_{0.0f};
};

}  // namespace siphon
