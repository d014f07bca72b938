#pragma once
// A service under the scene: physics, navigation, input, rendering, audio.
// The Application calls each hook at its place in the frame, services in the
// order they were added.
namespace siphon {

class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual const char* ServiceName() const = 0;
    /// Start of the frame: events and input.
    virtual void BeginFrame() {}
    /// After every FixedUpdate of one physics step: step the simulation and report contacts.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update, scheduled calls and frame tasks (agents move here).
    virtual void AfterUpdate() {}
    /// After LateUpdate.
    virtual void Render() {}
    /// After deferred destroys and scene loads.
    virtual void EndFrame() {}
};

}  // namespace siphon
