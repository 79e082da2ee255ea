#pragma once
// BloodShower: a pooled spray of drops, the node's direct children. Once
// started (after a delay) it launches one drop a frame while any is free;
// each drop flies up and out, slows to a stop, sinks and shrinks to a tenth
// over its life of about 66 frames, then goes back to the pool. The timing is
// counted in frames of 1/60 s, so a spray looks the same at any frame rate
// the game keeps. A started shower never stops (its node goes with the
// enemy).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class BloodShower : public engine::Component {
  public:
    struct ELEM {
        float base_speed = 10.0f;
        float base_size = 0.2f;
        float f = 0.0f;  // life fraction
        engine::Handle<engine::Node> t;
        glm::vec3 v{0.0f};
    };

    // Collects the pool: every direct child, hidden.
    void Init();
    // Starts spraying after `delay` seconds (once; later calls are ignored).
    // Also the animation event "StartShower" with a float.
    void StartShower(float delay);

    void Update() override;
    bool ReceiveMessage(std::string_view name, const engine::MessageArg& arg) override;

    bool isInit = false;
    bool isStarted = false;
    std::vector<ELEM> blood_list;
    // Indices into blood_list.
    std::vector<size_t> use_list;
    std::vector<size_t> free_list;
    glm::vec3 def_vec{0.0f};
    float wait_sec = 0.0f;

    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStartSize = 0.2f;
    static constexpr float kLife = 1.1f;
};

}  // namespace game
