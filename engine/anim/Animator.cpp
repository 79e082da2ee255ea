/*
 * Plays a controller's state graph on the nodes below the animator's own. Each layer has a current
 * state and, during a cross-fade, a next one. Advance takes each layer through its transitions and
 * its time, then ApplyPose blends the sampled layers over the rest values that Bind read from the
 * nodes, and Dispatch runs last. Play, CrossFade and transitions call no handler themselves: they
 * queue entries, exits and events in pending_, so handlers run only when the evaluation is
 * finished and may change the animator freely.
 */
#include "engine/anim/Animator.h"

// Index
//   - controller and parameters
//   - layers and playback control (Play, CrossFade, state info)
//   - evaluation: transitions, time and events, sampling and blending, dispatch
//   - bones and lifecycle

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationMath.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

using namespace animdetail;

namespace {

// More loops than this in one frame fire only the last ones' events (a clip
// of a few milliseconds under a long frame would otherwise flood the log).
constexpr int kMaxLoopsPerFrame = 64;

// Blends two values of one property. An active flag has no value in between, so it switches at the
// middle: t = 0.4 keeps a, t = 0.5 takes b.
glm::vec4 Mix(AnimationTarget target, const glm::vec4& a, const glm::vec4& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    switch (target) {
        case AnimationTarget::Active:
            return t >= 0.5f ? b : a;
        case AnimationTarget::Rotation:
            return QuatToVec4(glm::slerp(Vec4ToQuat(a), Vec4ToQuat(b), t));
        default:
            return glm::mix(a, b, t);
    }
}

// Uses the same vec4 layout as AnimationCurve::Sample, so that rest values and sampled values can
// be mixed directly.
glm::vec4 Read(const Node& n, AnimationTarget target) {
    switch (target) {
        case AnimationTarget::Position:
            return glm::vec4(n.LocalPosition(), 0.0f);
        case AnimationTarget::Rotation:
            return QuatToVec4(n.LocalRotation());
        case AnimationTarget::Scale:
            return glm::vec4(n.LocalScale(), 0.0f);
        case AnimationTarget::Active:
            return glm::vec4(n.ActiveSelf() ? 1.0f : 0.0f);
    }
    return glm::vec4(0.0f);
}

// Each setter runs only if the value differs, so a pose that holds still does not touch the node
// every frame.
void Write(Node& n, AnimationTarget target, const glm::vec4& v) {
    switch (target) {
        case AnimationTarget::Position: {
            glm::vec3 p(v);
            if (n.LocalPosition() != p) n.SetLocalPosition(p);
            break;
        }
        case AnimationTarget::Rotation: {
            glm::quat q = glm::normalize(Vec4ToQuat(v));
            if (n.LocalRotation() != q) n.SetLocalRotation(q);
            break;
        }
        case AnimationTarget::Scale: {
            glm::vec3 s(v);
            if (n.LocalScale() != s) n.SetLocalScale(s);
            break;
        }
        case AnimationTarget::Active: {
            bool active = v.x >= 0.5f;
            if (n.ActiveSelf() != active) n.SetActive(active);
            break;
        }
    }
}

}  // namespace

// ---- controller and parameters ------------------------------------------------------

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The slots of the old controller are dropped here and made anew by the next Advance or Rebind.
// Rest values are read at that point, so they are whatever pose the nodes have then.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_.clear();
    bindingDone_ = false;
    ResetState();
}

// Rebuilds parameters_ and layers_ index for index with the controller, which is why indices from
// FindParameter and FindLayer can be used on them directly. Calls still waiting in pending_ are
// dropped, and each default state gets an Enter for the next Dispatch.
void Animator::ResetState() {
    parameters_.clear();
    layers_.clear();
    pending_.clear();
    if (!controller_) return;
    for (int i = 0; i < controller_->ParameterCount(); ++i) {
        const AnimatorParameter& p = controller_->Parameter(i);
        parameters_.push_back(ParameterValue{
            p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
    }
    for (int l = 0; l < controller_->LayerCount(); ++l) {
        const AnimatorLayer& layer = controller_->Layer(l);
        LayerPlayback lp;
        lp.weight = l == 0 ? 1.0f : layer.defaultWeight;
        if (!layer.states.empty()) {
            // An index out of range is clamped: with three states, 7 starts state 2.
            lp.state = std::clamp(layer.defaultState, 0, int(layer.states.size()) - 1);
            lp.fireFromStart = true;
            pending_.push_back(Pending{Pending::Enter, {}, {}, l, lp.state, 0.0f});
        }
        layers_.push_back(lp);
    }
}

// The list of ids outlives SetController and ResetState, so a problem already reported under an id
// stays quiet after a controller swap.
void Animator::WarnOnce(int id, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    std::string where = GetNode() ? GetNode()->Name() : std::string("?");
    Log::Warning("Animator on '" + where + "': " + message);
}

// Turns a parameter id into an index, or warns and returns -1 if it is missing or of another type.
// Bool access also takes a trigger, as both live in the b field, but not the other way round:
// SetTrigger on a Bool parameter changes nothing.
int Animator::Param(int id, AnimatorParameterType type, const char* op) const {
    int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0) {
        WarnOnce(id, std::string(op) + ": no parameter with id " + std::to_string(id));
        return -1;
    }
    AnimatorParameterType actual = controller_->Parameter(index).type;
    bool boolish =
        type == AnimatorParameterType::Bool &&
        (actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger);
    if (actual != type && !boolish) {
        WarnOnce(id, std::string(op) + ": parameter '" + controller_->Parameter(index).name +
                         "' is of another type");
        return -1;
    }
    return index;
}

void Animator::SetFloat(int id, float value) {
    int i = Param(id, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) parameters_[size_t(i)].f = value;
}

void Animator::SetInteger(int id, int value) {
    int i = Param(id, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) parameters_[size_t(i)].i = value;
}

void Animator::SetBool(int id, bool value) {
    int i = Param(id, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) parameters_[size_t(i)].b = value;
}

// The flag stays up across frames until a transition that tests it starts or something clears it.
void Animator::SetTrigger(int id) {
    int i = Param(id, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) parameters_[size_t(i)].b = true;
}

void Animator::ResetTrigger(int id) {
    int i = Param(id, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) parameters_[size_t(i)].b = false;
}

float Animator::GetFloat(int id) const {
    int i = Param(id, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? parameters_[size_t(i)].f : 0.0f;
}

int Animator::GetInteger(int id) const {
    int i = Param(id, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? parameters_[size_t(i)].i : 0;
}

bool Animator::GetBool(int id) const {
    int i = Param(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && parameters_[size_t(i)].b;
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

// ---- layers and playback control ----------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        // The id is made from the layer number so that each bad layer warns once; layer 5 gives
        // -6.
        WarnOnce(-1 - layer, "SetLayerWeight: no layer " + std::to_string(layer));
        return;
    }
    layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return layers_[size_t(layer)].weight;
}

const AnimatorState* Animator::StateAt(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= controller_->LayerCount()) return nullptr;
    const auto& states = controller_->Layer(layer).states;
    if (state < 0 || state >= int(states.size())) return nullptr;
    return &states[size_t(state)];
}

// A speed parameter multiplies the state's own speed: 1.5 with the parameter at 2 plays at 3. A
// hash of 0 means there is none, and an unusable parameter falls back to the state's speed. The
// result may be negative, which plays backwards.
float Animator::StateSpeed(const AnimatorState& s) const {
    if (s.speedParameterHash == 0) return s.speed;
    int i = controller_->FindParameter(s.speedParameterHash);
    if (i < 0 || controller_->Parameter(i).type != AnimatorParameterType::Float) {
        WarnOnce(s.speedParameterHash, "state '" + s.name + "': speed parameter '" +
                                           s.speedParameter + "' is not a float");
        return s.speed;
    }
    return s.speed * parameters_[size_t(i)].f;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(layer, state);
    if (!s) return info;
    info.valid = true;
    info.name = s->name;
    info.layerName = controller_->Layer(layer).name;
    info.nameHash = s->nameHash;
    info.length = s->Length();
    // The time is not wrapped, so this counts loops as well: 5 s into a looping state of 2 s gives
    // 2.5.
    info.normalizedTime = time / info.length;
    info.speed = StateSpeed(*s);
    info.loop = s->Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerPlayback& lp = layers_[size_t(layer)];
    return Info(layer, lp.state, lp.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerPlayback& lp = layers_[size_t(layer)];
    return lp.next >= 0 ? Info(layer, lp.next, lp.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[size_t(layer)].next >= 0;
}

// A layer of 0 or more must hold the state itself; a negative one means the first layer that has
// it. Returns -1 after a warning, and callers then leave the playback as it is.
int Animator::ResolveLayer(int stateId, int layer, const char* op) const {
    if (!controller_) {
        WarnOnce(0, std::string(op) + ": no controller");
        return -1;
    }
    if (layer >= 0) {
        if (layer < LayerCount() && controller_->FindState(layer, stateId) >= 0) return layer;
    } else {
        for (int l = 0; l < LayerCount(); ++l)
            if (controller_->FindState(l, stateId) >= 0) return l;
    }
    WarnOnce(stateId, std::string(op) + ": no state with id " + std::to_string(stateId) +
                          (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    return -1;
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
    int l = ResolveLayer(stateId, layer, "Play");
    if (l < 0) return;
    int s = controller_->FindState(l, stateId);
    LayerPlayback& lp = layers_[size_t(l)];
    bool keep = normalizedTime == kKeepTime;
    // This makes Play without a time harmless to call every frame for the state that is already
    // playing.
    if (keep && lp.state == s && lp.next < 0) return;
    // The target of a running fade got its Enter when the fade began, so it needs its Exit here.
    // Playing C during a fade from A to B queues Exit B, Exit A, Enter C.
    if (lp.next >= 0) {
        pending_.push_back(Pending{Pending::Exit, {}, {}, l, lp.next, lp.nextTime});
        lp.next = -1;
    }
    // The given time is a fraction of the state's length: 0.5 in a 2 s state starts at 1 s. With
    // kKeepTime, the source of a fade that was just cut goes on from its own time, and another
    // state starts at 0.
    float t = keep ? (lp.state == s ? lp.time : 0.0f)
                   : std::max(normalizedTime, 0.0f) * StateAt(l, s)->Length();
    // Playing the state that is already playing is a seek: no exit or entry.
    if (lp.state != s) {
        if (lp.state >= 0) pending_.push_back(Pending{Pending::Exit, {}, {}, l, lp.state, lp.time});
        pending_.push_back(Pending{Pending::Enter, {}, {}, l, s, t});
    }
    lp.state = s;
    lp.time = t;
    lp.fireFromStart = t <= 0;
}

void Animator::CrossFade(int stateId, float seconds, int layer, float normalizedTime) {
    int l = ResolveLayer(stateId, layer, "CrossFade");
    if (l < 0) return;
    int s = controller_->FindState(l, stateId);
    LayerPlayback& lp = layers_[size_t(l)];
    if (lp.next >= 0) {  // finish the running cross-fade first
        // If C interrupts a fade from A to B, A gets its Exit now and B becomes the source at the
        // time it had reached. The new fade therefore starts from B alone, not from the mixture of
        // A and B.
        pending_.push_back(Pending{Pending::Exit, {}, {}, l, lp.state, lp.time});
        lp.state = lp.next;
        lp.time = lp.nextTime;
        lp.fireFromStart = lp.nextFireFromStart;
        lp.next = -1;
    }
    // Unlike in Play, kKeepTime means 0 here even for the state that is playing, which then fades
    // into its own restart.
    float nt = normalizedTime == kKeepTime ? 0.0f : std::max(normalizedTime, 0.0f);
    EnterState(l, s, nt * StateAt(l, s)->Length(), seconds);
}

// Shared by CrossFade and StartTransition. No fade may be running on the layer at this point,
// because lp.next would be overwritten and its state would never get an Exit; CrossFade finishes
// the old fade first and TryTransitions does nothing during one.
void Animator::EnterState(int layer, int state, float time, float fade) {
    LayerPlayback& lp = layers_[size_t(layer)];
    if (fade <= 0 || lp.state < 0) {
        if (lp.state >= 0)
            pending_.push_back(Pending{Pending::Exit, {}, {}, layer, lp.state, lp.time});
        pending_.push_back(Pending{Pending::Enter, {}, {}, layer, state, time});
        lp.state = state;
        lp.time = time;
        lp.fireFromStart = time <= 0;
        lp.next = -1;
        return;
    }
    // Only the Enter is queued now. The source keeps playing while it fades out, and its Exit
    // follows when the fade ends or is cut.
    pending_.push_back(Pending{Pending::Enter, {}, {}, layer, state, time});
    lp.next = state;
    lp.nextTime = time;
    lp.nextFireFromStart = time <= 0;
    lp.fadeElapsed = 0;
    lp.fadeDuration = fade;
}

// ---- evaluation -----------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!Enabled() || !controller_) return;
    if (!bindingDone_) Bind();
    float dt = deltaTime * speed_;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerPlayback& lp = layers_[size_t(l)];
        if (lp.state < 0) continue;
        // Conditions are tested before the time moves, so an exit time passed in this step starts
        // its transition in the next one.
        TryTransitions(l);
        // A layer at weight 0 still keeps time and follows transitions, so it is in step when its
        // weight rises, but its clip events are held back. Entry and exit calls go out at any
        // weight.
        bool events = l == 0 || lp.weight > 0;
        AdvanceTime(l, lp.state, lp.time, lp.fireFromStart, dt, events);
        if (lp.next >= 0) {
            AdvanceTime(l, lp.next, lp.nextTime, lp.nextFireFromStart, dt, events);
            // Fades follow the animator's speed: at speed 2 a fade of 0.5 s takes 0.25 s, and at
            // speed 0 it stands still. The absolute value lets a fade finish when time runs
            // backwards.
            lp.fadeElapsed += std::abs(dt);
            if (lp.fadeElapsed >= lp.fadeDuration) {
                // Queued before the fields are overwritten, since the Exit reports the old state
                // and the time it reached.
                pending_.push_back(Pending{Pending::Exit, {}, {}, l, lp.state, lp.time});
                lp.state = lp.next;
                lp.time = lp.nextTime;
                lp.fireFromStart = lp.nextFireFromStart;
                lp.next = -1;
            }
        }
    }
    // The pose is written first so that handlers find the nodes in this frame's pose. Dispatch
    // must stay outside the loop above, because a handler may rebuild layers_.
    ApplyPose();
    Dispatch();
}

void Animator::TryTransitions(int layer) {
    const LayerPlayback& lp = layers_[size_t(layer)];
    // A running fade blocks further transitions. A trigger set in the meantime stays up and can
    // act once the fade is over.
    if (lp.next >= 0) return;
    const AnimatorLayer& def = controller_->Layer(layer);
    auto attempt = [&](const AnimatorTransition& t, bool anyState) {
        int dest = controller_->FindState(layer, t.destinationHash);
        if (dest < 0) {
            WarnOnce(t.destinationHash, "transition to a missing state '" + t.destination + "'");
            return false;
        }
        // Without this test an any-state transition whose condition stays true would start its own
        // state again and again.
        if (anyState && dest == lp.state && !t.canTransitionToSelf) return false;
        if (!ConditionsHold(layer, t)) return false;
        StartTransition(layer, t, dest);
        return true;
    };
    // The first transition that holds wins, in list order, and the any-state ones go before the
    // state's own. At most one starts per layer in each call.
    for (const AnimatorTransition& t : def.anyStateTransitions)
        if (attempt(t, true)) return;
    for (const AnimatorTransition& t : def.states[size_t(lp.state)].transitions)
        if (attempt(t, false)) return;
}

bool Animator::ConditionsHold(int layer, const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        const LayerPlayback& lp = layers_[size_t(layer)];
        const AnimatorState* s = StateAt(layer, lp.state);
        float nt = lp.time / s->Length();
        // In a looping state an exit time below 1 is a phase within each loop: 0.8 is reached at
        // 2.9 but not at 2.5. Otherwise the total counts, so 1.5 means one and a half passes.
        bool reached =
            s->Loop() && t.exitTime < 1.0f ? nt - std::floor(nt) >= t.exitTime : nt >= t.exitTime;
        if (!reached) return false;
    }
    // All conditions must hold. With an empty list the exit time decides alone, and without an
    // exit time either the transition starts at once.
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameterHash);
        if (i < 0) {
            WarnOnce(c.parameterHash, "transition to '" + t.destination +
                                          "' tests a missing parameter '" + c.parameter + "'");
            return false;
        }
        AnimatorParameterType type = controller_->Parameter(i).type;
        const ParameterValue& v = parameters_[size_t(i)];
        bool isBool = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // A mode that does not fit the parameter's type makes the condition false, even for IfNot
        // and NotEqual, so such a transition does not start.
        float number = type == AnimatorParameterType::Float ? v.f : float(v.i);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = isBool && v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = isBool && !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = !isBool && number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = !isBool && number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Integers compare against the threshold with its fraction cut off: 2.9 matches
                // the value 2.
                holds = type == AnimatorParameterType::Int ? v.i == int(c.threshold)
                                                           : !isBool && v.f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = type == AnimatorParameterType::Int ? v.i != int(c.threshold)
                                                           : !isBool && v.f != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Uses up the triggers this transition tests and no others, so a trigger that only other
// transitions test stays up for them.
void Animator::StartTransition(int layer, const AnimatorTransition& t, int destination) {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameterHash);
        if (i >= 0 && controller_->Parameter(i).type == AnimatorParameterType::Trigger)
            parameters_[size_t(i)].b = false;
    }
    const AnimatorState* dest = StateAt(layer, destination);
    // The offset is a fraction of the destination's length: 0.25 of a 2 s state starts it at 0.5
    // s.
    EnterState(layer, destination, std::max(t.offset, 0.0f) * dest->Length(), t.duration);
}

// Moves one state's time and queues the clip events it passes; the references let the same code
// serve the current and the next state. The step excludes its start and includes its end, so an
// event at 1.0 fires in the step from 0.9 to 1.0 and not again in the step from 1.0 to 1.1.
void Animator::AdvanceTime(int layer, int state, float& time, bool& fromStart, float dt,
                           bool events) {
    const AnimatorState* s = StateAt(layer, state);
    double a = time;
    double b = a + double(dt) * double(StateSpeed(*s));
    // Backward play of a state that does not loop stops at 0. There is no upper stop: time runs on
    // past the end, which lets exit times above 1 be reached.
    if (!s->Loop()) b = std::max(b, 0.0);
    time = float(b);
    // Counts the start of the step in for once, so that events at time 0 fire when a state begins.
    // The flag is used up even if events are held back.
    bool includeA = fromStart;
    fromStart = false;

    const AnimationClip* clip = s->Clip().get();
    // A backward step fires nothing, and a step of zero length fires only what is due at the very
    // start.
    if (!events || !clip || clip->Events().empty() || b < a || (b == a && !includeA)) return;
    auto consider = [&](const AnimationEvent& e, double at) {
        if ((at > a || (includeA && at >= a)) && at <= b)
            pending_.push_back(
                Pending{Pending::Event, e.functionName, e.argument, layer, state, 0.0f});
    };
    double length = clip->Length();
    if (!clip->Loop() || length <= 0) {
        for (const AnimationEvent& e : clip->Events()) consider(e, e.time);
        return;
    }
    // Each loop k shifts the events by k lengths. In a 2 s clip a step from 3.9 to 4.3 covers
    // loops 1 and 2, so an event at 0.1 is tried at 2.1 and 4.1, and only 4.1 lies within the
    // step.
    long long k0 = (long long)std::floor(a / length);
    long long k1 = (long long)std::floor(b / length);
    k0 = std::max(k0, k1 - kMaxLoopsPerFrame);
    for (long long k = k0; k <= k1; ++k)
        for (const AnimationEvent& e : clip->Events()) consider(e, double(k) * length + e.time);
}

// Writes only the slots this state animates. The caller must clear has beforehand, since the other
// entries of values are left over from earlier samples.
void Animator::SampleState(int layer, int state, float time, std::vector<glm::vec4>& values,
                           std::vector<unsigned char>& has) const {
    const AnimatorState* s = StateAt(layer, state);
    const AnimationClip* clip = s ? s->Clip().get() : nullptr;
    if (!clip) return;
    float length = clip->Length();
    float t = time;
    if (clip->Loop() && length > 0) {
        t = std::fmod(time, length);
        // fmod keeps the sign, so -0.5 in a 2 s clip stays -0.5 and becomes 1.5 here.
        if (t < 0) t += length;
    } else {
        t = std::clamp(time, 0.0f, length);
    }
    const auto& curves = clip->Curves();
    const auto& bindings = s->CurveBindings();
    // Curves added to the clip after it went into the controller have no binding.
    if (curves.size() != bindings.size())
        WarnOnce(s->nameHash ^ 0x2545f491,
                 "clip of state '" + s->name + "' changed after it went into the controller");
    for (size_t c = 0; c < std::min(curves.size(), bindings.size()); ++c) {
        // The binding is an index into the controller's binding list, which bound_ follows slot
        // for slot.
        size_t b = size_t(bindings[c]);
        values[b] = curves[c].Sample(t);
        has[b] = 1;
    }
}

// Builds the whole pose in pose_ and writes it to the nodes once. Every call starts from the rest
// values, so a property that no playing state animates goes back to rest rather than keeping the
// last state's value. Layers are then laid over it in order.
void Animator::ApplyPose() {
    // A controller that grew after binding (states added while in use) binds again.
    if (bound_.size() != controller_->Bindings().size()) Bind();
    size_t n = bound_.size();
    if (n == 0) return;
    pose_.resize(n);
    layerPose_.resize(n);
    sampleA_.resize(n);
    sampleB_.resize(n);
    layerHas_.resize(n);
    hasA_.resize(n);
    hasB_.resize(n);
    for (size_t i = 0; i < n; ++i) pose_[i] = bound_[i].rest;

    for (int l = 0; l < LayerCount(); ++l) {
        const LayerPlayback& lp = layers_[size_t(l)];
        // The base layer counts in full whatever SetLayerWeight stored for it.
        float w = l == 0 ? 1.0f : lp.weight;
        if (lp.state < 0 || w <= 0) continue;
        std::fill(hasA_.begin(), hasA_.end(), 0);
        SampleState(l, lp.state, lp.time, sampleA_, hasA_);
        const std::vector<glm::vec4>* layerPose = &sampleA_;
        const std::vector<unsigned char>* layerHas = &hasA_;
        if (lp.next >= 0) {
            std::fill(hasB_.begin(), hasB_.end(), 0);
            SampleState(l, lp.next, lp.nextTime, sampleB_, hasB_);
            float blend = lp.fadeDuration > 0
                              ? std::clamp(lp.fadeElapsed / lp.fadeDuration, 0.0f, 1.0f)
                              : 1.0f;
            // A property only one side animates fades from (or to) what is below.
            for (size_t i = 0; i < n; ++i) {
                layerHas_[i] = hasA_[i] | hasB_[i];
                if (!layerHas_[i]) continue;
                // If only the next state animates a property, with 0 below it, a sample of 8 and
                // blend at 0.25, the result is 2.
                const glm::vec4& from = hasA_[i] ? sampleA_[i] : pose_[i];
                const glm::vec4& to = hasB_[i] ? sampleB_[i] : pose_[i];
                layerPose_[i] = Mix(bound_[i].target, from, to, blend);
            }
            layerPose = &layerPose_;
            layerHas = &layerHas_;
        }
        // Slots the layer does not animate keep what the layers below gave. With 10 below, 20 in
        // the layer and a weight of 0.3 the result is 13.
        for (size_t i = 0; i < n; ++i)
            if ((*layerHas)[i]) pose_[i] = Mix(bound_[i].target, pose_[i], (*layerPose)[i], w);
    }

    for (size_t i = 0; i < n; ++i)
        if (Node* node = bound_[i].node.Get()) Write(*node, bound_[i].target, pose_[i]);
}

void Animator::Dispatch() {
    if (pending_.empty()) return;
    // Taken out of pending_ first, because handlers may queue more through Play or CrossFade.
    // Those entries wait for the next Advance, so the list is not changed while it is walked and
    // two states that play each other cannot loop here.
    std::vector<Pending> work = std::move(pending_);
    pending_.clear();
    // Handlers may Play, swap the controller, or destroy this animator or its node.
    std::shared_ptr<const AnimatorController> controller = controller_;
    Handle<Animator> self(this);
    for (const Pending& p : work) {
        // Tested before each entry, as the previous handler may have destroyed the animator; the
        // handle has to come first, since GetNode is a call on the animator itself.
        if (!self || !GetNode()->IsAlive()) return;
        try {
            // An event carries its own function name and argument, so it is still sent after a
            // handler has swapped the controller.
            if (p.kind == Pending::Event) {
                if (!GetNode()->SendMessage(p.function, p.argument))
                    WarnOnce(AnimatorStringToHash(p.function) ^ 0x5bd1e995,
                             "event '" + p.function + "' has no receiver");
                continue;
            }
            if (controller != controller_) continue;  // state indices belong to the old graph
            const AnimatorState* s = StateAt(p.layer, p.state);
            if (!s || s->behaviours.empty()) continue;
            AnimatorStateInfo info = Info(p.layer, p.state, p.time);
            // The loop walks a copy, so a callback that changes the state's list does not upset
            // it.
            auto behaviours = s->behaviours;
            for (auto& b : behaviours) {
                if (!self) return;
                if (p.kind == Pending::Enter)
                    b->OnStateEnter(*this, info, p.layer);
                else
                    b->OnStateExit(*this, info, p.layer);
            }
        } catch (const std::exception& e) {
            // An exception ends only the entry it came from, along with that entry's remaining
            // behaviours; the next entry still runs.
            Log::Exception("Animator on '" + GetNode()->Name() + "': " + e.what());
        }
    }
}

void Animator::Bind() {
    bound_.clear();
    bindingDone_ = true;
    Node* root = GetNode();
    if (!controller_ || !root) return;
    for (const AnimationBinding& b : controller_->Bindings()) {
        Node* n = b.path.empty() ? root : root->Find(b.path);
        if (!n) WarnOnce(AnimatorStringToHash(b.path), "no node at path '" + b.path + "'");
        // A path without a node still gets a slot. The curve bindings are indices into this list,
        // and leaving one out would shift all that follow. Such a slot stays without effect until
        // the next Bind.
        bound_.push_back(
            BoundProperty{Handle<Node>(n), b.target, n ? Read(*n, b.target) : glm::vec4(0.0f)});
    }
}

// Needed after nodes on animated paths were added or replaced. It also reads the rest values
// again, so the pose of this moment becomes the new rest. Without a node the work is left to the
// next Advance.
void Animator::Rebind() {
    bindingDone_ = false;
    if (GetNode()) Bind();
}

// ---- bones and lifecycle --------------------------------------------------------------

void Animator::SetBone(HumanBone bone, Node* node) {
    // Bones are independent of the controller: SetController and ResetState leave them as they
    // are.
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return;
    bones_[size_t(i)] = Handle<Node>(node);
}

Node* Animator::GetBoneTransform(HumanBone bone) const {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    return bones_[size_t(i)].Get();
}

void Animator::OnEnable() {
    if (Scene* scene = GetScene()) scene->Service<AnimatorSystem>().Register(this);
}

void Animator::OnDisable() {
    if (Scene* scene = GetScene())
        if (auto* system = scene->FindService<AnimatorSystem>()) system->Unregister(this);
    // Unless the state is to be kept, parameters, layer weights and playback return to their
    // defaults. The Enter calls queued by the reset go out with the first Advance after enabling;
    // the bound nodes and their rest values stay.
    if (!keepStateOnDisable_) ResetState();
}

}  // namespace engine
