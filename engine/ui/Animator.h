#pragma once
// An animation controller's parameters. Our animations are procedural, so the
// Animator only records what the game tells it; the code that animates a
// model reads the parameters each frame (GetFloat("Speed")) and takes the
// triggers it reacts to (ConsumeTrigger("VehicleChange")). A trigger stays set
// until it is consumed or reset. Parameters come into being on their first
// Set; setting one with the wrong type is ignored (logged once per name). Layer 0 weighs
// 1; other layers weigh 0 until set.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace siphon {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Behaviour {
  public:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  ///< also a trigger's set state
    };

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Missing parameters read 0 / false.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    /// True once per SetTrigger: reports whether it was set and clears it.
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return parameters_.count(name) > 0; }
    const std::map<std::string, Parameter, std::less<>>& parameters() const { return parameters_; }

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

  private:
    Parameter* Ensure(std::string_view name, AnimatorParameterType type);
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::map<int, float> layerWeights_;
    std::set<std::string, std::less<>> reportedMismatch_;  ///< logged once per name
};

}  // namespace siphon
