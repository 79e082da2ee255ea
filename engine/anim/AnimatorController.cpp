/*
 * Builds the data an Animator plays: parameters, layers, states with clips, and the transitions
 * between them. Names are hashed as they come in, and parameters and states are then looked up by
 * hash. Adding a state also registers each property its clip's curves animate in one list of
 * bindings shared by the whole controller. A layer must exist before its states, and a state
 * before its outgoing transitions or its choice as default. Failed adds are logged and return a
 * scratch object that belongs to no layer, so chained setup calls still have something to write
 * to.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Appends a condition and returns the transition, so calls can be chained. The parameter name is
// not checked against a controller here, so a misspelt one goes unreported at this point.
AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string_view parameter,
                                             float threshold) {
    conditions.push_back(AnimatorCondition{mode, std::string(parameter),
                                           AnimatorStringToHash(parameter), threshold});
    return *this;
}

// In seconds. A state without a clip counts as 1 s long, and a clip of length 0 as 1/60 s, which
// keeps the result above zero.
float AnimatorState::Length() const {
    if (!clip_) return 1.0f;
    return std::max(clip_->Length(), 1.0f / 60.0f);
}

AnimatorState& AnimatorState::SpeedParameter(std::string_view parameter) {
    speedParameter = std::string(parameter);
    // An empty name stores 0 instead of its hash, which clears a parameter set earlier.
    speedParameterHash = parameter.empty() ? 0 : AnimatorStringToHash(parameter);
    return *this;
}

AnimatorController::AnimatorController() {
    layers_.push_back(AnimatorLayer{"Base Layer", 1.0f, 0, {}, {}});
}

// A repeated name replaces the earlier entry in place, type and default included, so indices of
// other parameters don't shift. AddFloat("speed", 2) followed by AddBool("speed", true) leaves one
// Bool at the same index.
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    // Hashed before the name is moved from below.
    int hash = AnimatorStringToHash(name);
    int existing = FindParameter(hash);
    if (existing >= 0) {
        Log::Warning("AnimatorController: parameter '" + name + "' added twice; the later wins");
        parameters_[size_t(existing)] = AnimatorParameter{std::move(name), hash, type};
        return parameters_[size_t(existing)];
    }
    parameters_.push_back(AnimatorParameter{std::move(name), hash, type});
    return parameters_.back();
}

AnimatorParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), AnimatorParameterType::Float);
    p.defaultFloat = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), AnimatorParameterType::Int);
    p.defaultInt = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), AnimatorParameterType::Bool);
    p.defaultBool = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger);
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return int(i);
    return -1;
}

// Returns the new layer's index. The constructor has already made layer 0, so the first call
// returns 1. Duplicate names are accepted, and FindLayer then returns the earlier layer.
int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers_.push_back(
        AnimatorLayer{std::move(name), std::clamp(defaultWeight, 0.0f, 1.0f), 0, {}, {}});
    return int(layers_.size()) - 1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return int(i);
    return -1;
}

// `what` is the calling method's name, used in the log line.
AnimatorLayer* AnimatorController::LayerAt(int layer, const char* what) {
    if (layer >= 0 && layer < LayerCount()) return &layers_[size_t(layer)];
    Log::Error(std::string("AnimatorController::") + what + ": no layer " + std::to_string(layer));
    return nullptr;
}

// Finds or creates the index for a node path and target. Two clips that both move "Arm" get the
// same index, whatever state or layer they are on, so their values meet in one slot.
int AnimatorController::BindingIndex(const std::string& path, AnimationTarget target) {
    auto key = std::make_pair(path, int(target));
    auto it = bindingIndex_.find(key);
    if (it != bindingIndex_.end()) return it->second;
    bindings_.push_back(AnimationBinding{path, target});
    int index = int(bindings_.size()) - 1;
    bindingIndex_.emplace(std::move(key), index);
    return index;
}

AnimatorState& AnimatorController::AddState(int layer, std::string name,
                                            std::shared_ptr<const AnimationClip> clip) {
    AnimatorLayer* l = LayerAt(layer, "AddState");
    if (!l) {
        scratchState_ = AnimatorState{};
        return scratchState_;
    }
    int hash = AnimatorStringToHash(name);
    // Checked before the new state is appended, or the search would find the state itself. The
    // duplicate is still added, but FindState stops at the first.
    if (FindState(layer, hash) >= 0)
        Log::Warning("AnimatorController: layer " + std::to_string(layer) +
                     " has two states named '" + name + "'; the first one is played");
    AnimatorState& s = l->states.emplace_back();
    s.name = std::move(name);
    s.nameHash = hash;
    s.clip_ = std::move(clip);
    if (s.clip_) {
        for (const AnimationCurve& c : s.clip_->Curves()) {
            AnimationTarget target = AnimationTarget::Position;
            switch (c.property) {
                case AnimationProperty::Position:
                    target = AnimationTarget::Position;
                    break;
                case AnimationProperty::Rotation:
                // Both kinds of rotation curve share one target, so a clip using one and a clip
                // using the other drive the same binding.
                case AnimationProperty::EulerRotation:
                    target = AnimationTarget::Rotation;
                    break;
                case AnimationProperty::Scale:
                    target = AnimationTarget::Scale;
                    break;
                case AnimationProperty::Active:
                    target = AnimationTarget::Active;
                    break;
            }
            // One entry per curve in the clip's order, so curveBindings_[i] belongs to
            // Curves()[i].
            s.curveBindings_.push_back(BindingIndex(c.path, target));
        }
    }
    return s;
}

int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return int(i);
    return -1;
}

// Stores an index, so the state must already have been added. An unknown name leaves the previous
// default in place.
void AnimatorController::SetDefaultState(int layer, std::string_view name) {
    AnimatorLayer* l = LayerAt(layer, "SetDefaultState");
    if (!l) return;
    int index = FindState(layer, AnimatorStringToHash(name));
    if (index < 0) {
        Log::Error("AnimatorController::SetDefaultState: no state '" + std::string(name) + "'");
        return;
    }
    l->defaultState = index;
}

AnimatorTransition& AnimatorController::AddTransition(int layer, std::string_view from,
                                                      std::string_view to) {
    // Cleared on each call, so that conditions chained onto an earlier failed call don't pile up
    // in the next one.
    scratchTransition_ = AnimatorTransition{};
    AnimatorLayer* l = LayerAt(layer, "AddTransition");
    if (!l) return scratchTransition_;
    int source = FindState(layer, AnimatorStringToHash(from));
    if (source < 0) {
        Log::Error("AnimatorController::AddTransition: no state '" + std::string(from) +
                   "' on layer " + std::to_string(layer));
        return scratchTransition_;
    }
    AnimatorTransition& t = l->states[size_t(source)].transitions.emplace_back();
    t.destination = std::string(to);
    // The destination is kept by name and hash without a lookup, so states can point at each other
    // in a loop or at one added later. Only the source has to exist.
    t.destinationHash = AnimatorStringToHash(to);
    return t;
}

// Stored on the layer and not on a state, so it needs no source and can be added before the layer
// has any states.
AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, std::string_view to) {
    scratchTransition_ = AnimatorTransition{};
    AnimatorLayer* l = LayerAt(layer, "AddAnyStateTransition");
    if (!l) return scratchTransition_;
    AnimatorTransition& t = l->anyStateTransitions.emplace_back();
    t.destination = std::string(to);
    t.destinationHash = AnimatorStringToHash(to);
    return t;
}

}  // namespace engine
