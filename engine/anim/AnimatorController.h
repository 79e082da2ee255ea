#pragma once
// AnimatorController: the state graph an Animator runs, as plain shareable
// data. Build it once in code, then hand it to animators as a
// std::shared_ptr<const AnimatorController>; every Instantiate copy of an
// animated template shares the same controller, so copies cost only their
// parameter values and playback state.
//
// A controller has
//   - parameters: float, int, bool and trigger, each with a default;
//   - layers: layer 0 ("Base Layer", always there) is the base pose; each
//     higher layer overrides the layers below it by its weight (0..1), on the
//     properties its own clips animate;
//   - per layer, states (a clip, a speed, an optional float parameter that
//     multiplies the speed) and transitions between them, from one state or
//     from any state, taken on parameter conditions and an optional exit time.
//
// Build order: parameters and states before the transitions that name them is
// the natural order, but names are looked up when the animator runs, so a
// transition may name a state added later. A transition from a state that does
// not exist is an error (logged; the transition is dropped).
//
// Example, an enemy with a fear layer:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("moving");
//   c->AddBool("fear");
//   c->AddState(0, "Idle", idleClip);
//   c->AddState(0, "Walk", walkClip);
//   c->AddTransition(0, "Idle", "Walk").If("moving").Duration(0.1f);
//   int fear = c->AddLayer("Fear", 0.0f);
//   c->AddState(fear, "Shiver", shiverClip);
//   animator->SetController(c);
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateBehaviour.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also tests a trigger: set); Greater, Less, Equals
// and NotEqual compare a float or int parameter with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0;
};

// A transition is taken when all its conditions hold and, with an exit time,
// once the source state's normalised time has reached it (a looping source:
// that point of any loop when exitTime < 1). Taking it resets the triggers its
// conditions test. At most one transition per layer is taken per frame, and
// none while the layer is cross-fading.
struct AnimatorTransition {
    std::string destination;
    int destinationHash = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // seconds of cross-fade; 0 cuts
    float offset = 0.0f;    // normalised time the destination starts from
    // Any-state transitions only: may it restart the state that is playing?
    // Off by default, so an any-state transition on a held bool doesn't
    // restart its destination every frame.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string_view parameter,
                             float threshold = 0);
    AnimatorTransition& If(std::string_view p) { return When(AnimatorConditionMode::If, p); }
    AnimatorTransition& IfNot(std::string_view p) { return When(AnimatorConditionMode::IfNot, p); }
    AnimatorTransition& Trigger(std::string_view p) { return When(AnimatorConditionMode::If, p); }
    AnimatorTransition& Greater(std::string_view p, float v) {
        return When(AnimatorConditionMode::Greater, p, v);
    }
    AnimatorTransition& Less(std::string_view p, float v) {
        return When(AnimatorConditionMode::Less, p, v);
    }
    AnimatorTransition& Equals(std::string_view p, float v) {
        return When(AnimatorConditionMode::Equals, p, v);
    }
    AnimatorTransition& NotEqual(std::string_view p, float v) {
        return When(AnimatorConditionMode::NotEqual, p, v);
    }
    AnimatorTransition& ExitTime(float normalised) {
        hasExitTime = true;
        exitTime = normalised;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalised) {
        offset = normalised;
        return *this;
    }
    AnimatorTransition& CanTransitionToSelf(bool can) {
        canTransitionToSelf = can;
        return *this;
    }
};

class AnimatorState {
  public:
    std::string name;
    int nameHash = 0;
    float speed = 1.0f;
    // When set, the value of this float parameter multiplies `speed` (0 stands
    // the clip still, which turns it into a table of poses for Play at a time).
    std::string speedParameter;
    int speedParameterHash = 0;
    std::deque<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> behaviours;

    // The clip; null for an empty state, which animates nothing and lasts 1 s.
    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
    // Seconds of one pass through the state (never 0: a one-pose clip counts
    // as one 60th of a second, so exit times still come round).
    float Length() const;
    bool Loop() const { return clip_ && clip_->Loop(); }

    AnimatorState& Speed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& SpeedParameter(std::string_view parameter);
    AnimatorState& AddBehaviour(std::shared_ptr<AnimatorStateBehaviour> behaviour) {
        behaviours.push_back(std::move(behaviour));
        return *this;
    }
    // The controller's binding index for each of the clip's curves.
    const std::vector<int>& CurveBindings() const { return curveBindings_; }

  private:
    friend class AnimatorController;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> curveBindings_;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0;
    int defaultState = 0;  // index into states; the first state added
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> anyStateTransitions;  // tried before the state's own
};

// One animated property of one node path; animators resolve each once.
enum class AnimationTarget { Position, Rotation, Scale, Active };
struct AnimationBinding {
    std::string path;
    AnimationTarget target = AnimationTarget::Position;
};

class AnimatorController {
  public:
    AnimatorController();

    // ---- parameters -------------------------------------------------------------
    // Adding a name twice replaces the first (logged).
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorParameter& AddFloat(std::string name, float defaultValue = 0);
    AnimatorParameter& AddInt(std::string name, int defaultValue = 0);
    AnimatorParameter& AddBool(std::string name, bool defaultValue = false);
    AnimatorParameter& AddTrigger(std::string name);
    int ParameterCount() const { return int(parameters_.size()); }
    const AnimatorParameter& Parameter(int index) const { return parameters_[size_t(index)]; }
    // Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;

    // ---- layers and states ------------------------------------------------------
    // Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 0);
    int LayerCount() const { return int(layers_.size()); }
    const AnimatorLayer& Layer(int index) const { return layers_[size_t(index)]; }
    // Index of the layer with this name, or -1.
    int FindLayer(std::string_view name) const;

    // The reference stays valid for the controller's life. A bad layer index is
    // an error (logged) and returns a scratch state that is never played.
    AnimatorState& AddState(int layer, std::string name,
                            std::shared_ptr<const AnimationClip> clip = nullptr);
    // Index of the state with this name hash in the layer, or -1.
    int FindState(int layer, int nameHash) const;
    void SetDefaultState(int layer, std::string_view name);

    AnimatorTransition& AddTransition(int layer, std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(int layer, std::string_view to);

    // ---- bindings -----------------------------------------------------------------
    // Every (path, property) any clip of the controller animates, in first-use order.
    const std::vector<AnimationBinding>& Bindings() const { return bindings_; }

  private:
    AnimatorLayer* LayerAt(int layer, const char* what);
    int BindingIndex(const std::string& path, AnimationTarget target);

    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
    std::vector<AnimationBinding> bindings_;
    std::map<std::pair<std::string, int>, int> bindingIndex_;
    AnimatorState scratchState_;
    AnimatorTransition scratchTransition_;
};

}  // namespace engine
