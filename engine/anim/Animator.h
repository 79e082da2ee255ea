#pragma once
// Animator: runs an AnimatorController on its node and writes the poses of
// the nodes below it.
//
// Each frame (the scene's AnimatorSystem calls Advance after Update and the
// coroutines, before LateUpdate) every layer
//   1. tries its transitions (any-state ones first, then the current state's;
//      the first that holds is taken; none while cross-fading),
//   2. advances its state's time by dt x animator speed x state speed
//      (x the state's speed parameter),
//   3. samples its clips; a cross-fade mixes source and destination over the
//      transition's duration.
// Layer 0 is the base; each higher layer overrides what is below it by its
// weight, on the properties its clips animate. Properties that some clip of
// the controller animates but nothing plays this frame go back to the pose the
// nodes had when the animator bound them (its first evaluation, or Rebind).
// Properties no clip animates are never touched, and a value that did not
// change is not written (a still pose doesn't look like motion to physics).
//
// Events fire once each time a playing state's time crosses them: on a frame
// that moves the time from a to b, the events in (a, b]; a state entered at
// time 0 also fires the events at 0. Looping states fire on every loop;
// a state that doesn't loop fires none past its end; playing backwards fires
// none. Layers above the base with weight 0 fire nothing. Each event calls
// Node::SendMessage(function, argument) on the animator's node, after the
// frame's pose is written; an event nobody handles is logged once per name.
//
// Disabled (or on an inactive node), an animator leaves the pose alone. When
// it stops, it also starts over, so that a one-shot animation on a node that
// is hidden and shown again plays from the start: parameters at their
// defaults, every layer in its default state at time 0. With
// SetKeepStateOnDisable(true) it keeps its state and goes on from where it was
// instead. Either way what is set while it is off (Play, parameters) counts
// when it comes back.
//
// Parameters, states and layers are named by string or by id
// (Animator::StringToHash); an unknown name is logged once and ignored.
// Copies made by Instantiate share the controller, copy the parameter values,
// playback state and bone map, and drive the copied nodes.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Node;

enum class AnimatorUpdateMode {
    Normal,        // advanced by the scene with game time (Time::DeltaTime)
    UnscaledTime,  // advanced by the scene with real time (menus over a paused game)
    Manual         // advanced only by calls to Advance
};

class Animator final : public Component {
  public:
    // For Play's normalizedTime: keep the time if the state is already playing,
    // else start it from the beginning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator&) = default;

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Starts over: parameters at their defaults, every layer in its default
    // state at time 0, layer weights at the controller's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // ---- parameters ----------------------------------------------------------------
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    // For a trigger: whether it is set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const;

    // ---- layers ----------------------------------------------------------------------
    int LayerCount() const { return int(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    // Clamped to 0..1. The base layer always plays at full weight, whatever it is set to.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // ---- playback --------------------------------------------------------------------
    // Switches the layer to the state at once (no cross-fade), at normalizedTime
    // (0 start, 1 end; kKeepTime: see above). layer -1: the first layer that has
    // the state. Cancels a cross-fade in progress.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int stateId, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades to the state over `seconds`, starting it at normalizedTime
    // (kKeepTime: 0). A cross-fade already running is finished first.
    void CrossFade(std::string_view state, float seconds, int layer = -1,
                   float normalizedTime = kKeepTime) {
        CrossFade(StringToHash(state), seconds, layer, normalizedTime);
    }
    void CrossFade(int stateId, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The destination of a cross-fade in progress (invalid when none).
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Multiplies every state's speed.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
    // Parameters, layer weights and playback back to the controller's defaults
    // (the pose is left as it is until the next evaluation).
    void ResetState();

    // One evaluation over `deltaTime` seconds: transitions, time, pose, events.
    // The scene calls it each frame unless the mode is Manual; tests and
    // hand-driven animators call it themselves. Does nothing while disabled.
    void Advance(float deltaTime);
    // Resolves the clip paths again and takes the nodes' current pose as the
    // rest pose (after the tree under the animator was rebuilt).
    void Rebind();

    // ---- humanoid bones --------------------------------------------------------------
    // The rig says which node is which bone; null clears it.
    void SetBone(HumanBone bone, Node* node);
    // Null when unset or destroyed.
    Node* GetBoneTransform(HumanBone bone) const;
    // True when the hips are mapped.
    bool IsHuman() const { return GetBoneTransform(HumanBone::Hips) != nullptr; }

    // ---- component hooks -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerPlayback {
        int state = -1;
        float time = 0;  // seconds, counting loops
        bool fireFromStart = false;
        int next = -1;  // cross-fade destination, or -1
        float nextTime = 0;
        bool nextFireFromStart = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 0;
    };
    struct BoundProperty {
        Handle<Node> node;
        AnimationTarget target = AnimationTarget::Position;
        glm::vec4 rest{0.0f};
    };
    // Events and state hooks waiting for the end of the evaluation.
    struct Pending {
        enum Kind { Event, Enter, Exit } kind = Event;
        std::string function;
        MessageArg argument;
        int layer = 0;
        int state = -1;
        float time = 0;  // hooks: the state's time then
    };

    int Param(int id, AnimatorParameterType type, const char* op) const;
    void WarnOnce(int id, const std::string& message) const;
    int ResolveLayer(int stateId, int layer, const char* op) const;
    const AnimatorState* StateAt(int layer, int state) const;
    float StateSpeed(const AnimatorState& s) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;

    void Bind();
    void TryTransitions(int layer);
    bool ConditionsHold(int layer, const AnimatorTransition& t) const;
    void StartTransition(int layer, const AnimatorTransition& t, int destination);
    void EnterState(int layer, int state, float time, float fade);
    void AdvanceTime(int layer, int state, float& time, bool& fromStart, float dt, bool events);
    void SampleState(int layer, int state, float time, std::vector<glm::vec4>& values,
                     std::vector<unsigned char>& has) const;
    void ApplyPose();
    void Dispatch();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerPlayback> layers_;
    std::vector<BoundProperty> bound_;
    bool bindingDone_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    std::array<Handle<Node>, kHumanBoneCount> bones_{};
    std::vector<Pending> pending_;
    mutable std::vector<int> warned_;

    // Scratch for one evaluation, kept to avoid allocating every frame.
    std::vector<glm::vec4> pose_, layerPose_, sampleA_, sampleB_;
    std::vector<unsigned char> layerHas_, hasA_, hasB_;
};

}  // namespace engine
