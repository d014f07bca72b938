/*
 * Stores named, typed parameters and layer weights for other code to read. The setters go through
 * Ensure, which creates a missing parameter, while the getters go through Find, which never does.
 * A name keeps the type of its first successful Set, and a trigger is a bool that ConsumeTrigger
 * reads and clears in one step.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Returns the parameter to write to, or null when the name already has another type, so callers
// must test the result. The pointer stays good as others are added, because std::map nodes do not
// move.
Animator::Parameter* Animator::Ensure(std::string_view name, AnimatorParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Parameter p;
        p.type = type;
        return &parameters_.emplace(std::string(name), p).first->second;
    }
    if (it->second.type != type) {
        // emplace reports true just for the first insertion of a name, which limits the warning to
        // one per name whatever types are tried later.
        if (reportedMismatch_.emplace(name).second)
            Log::Warn("Animator '{}': parameter '{}' is a {}, not a {}; ignored", this->name(),
                      name, TypeName(it->second.type), TypeName(type));
        return nullptr;
    }
    return &it->second;
}

// A parameter of another type counts as missing here, so GetInteger on a float reads 0 without a
// warning.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Tested before Ensure, so a NaN or infinite value neither creates the parameter nor
    // overwrites the last good one.
    if (!std::isfinite(value)) {
        Log::Warn("Animator '{}': float '{}' set to {}; ignored", this->name(), name, value);
        return;
    }
    if (Parameter* p = Ensure(name, AnimatorParameterType::Float)) p->floatValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Ensure(name, AnimatorParameterType::Int)) p->intValue = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Ensure(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Ensure(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Ensure(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger);
    return p && p->boolValue;
}

// Searches the map directly: Find returns a const pointer, and Ensure would create the trigger
// just by asking for it. A second call without a SetTrigger between them returns false.
bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != AnimatorParameterType::Trigger ||
        !it->second.boolValue)
        return false;
    it->second.boolValue = false;
    return true;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || !std::isfinite(weight)) {
        Log::Warn("Animator '{}': layer {} weight {} ignored", name(), layer, weight);
        return;
    }
    // A weight of 1.5 is stored as 1 and -0.2 as 0.
    layerWeights_[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    auto it = layerWeights_.find(layer);
    if (it != layerWeights_.end()) return it->second;
    // This default applies until a weight is stored, so layer 0 can be lowered like the others.
    return layer == 0 ? 1.0f : 0.0f;
}

}  // namespace siphon
