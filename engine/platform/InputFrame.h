#pragma once
// Headless runs have no event pump, but input still has frames: this starts
// each one, so tests and the bot that feed Input see the same edges a player would.
#include "engine/core/EngineService.h"
#include "engine/input/Input.h"

namespace siphon {

class InputFrame : public EngineService {
  public:
    const char* ServiceName() const override { return "InputFrame"; }
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace siphon
