#pragma once
// EnemyAI_Fly: a flying patroller. It hovers without gravity between its
// cell and its end marker, slower than a walker and without turning round,
// and its jet flame (the node at FireEffPath) shrinks with its hit points:
// each water drop that hits it takes one (the stage loop's damage), so the
// water puts the flame out as it takes the enemy down.
#include <string>

#include "engine/core/Handle.h"
#include "game/enemy/EnemyAI_Move.h"

namespace engine {
class Node;
}

namespace game {

class EnemyAI_Fly : public EnemyAI_Move {
  public:
    void Init() override;
    void Update() override;
    const char* Kind() const override { return "fly"; }

    std::string FireEffPath = "test_char_02/Game_engine/Root/pelvis/spine_01/spine_02/Eff";
    engine::Handle<engine::Node> FireEff;
    static constexpr float kFlySpeed = 3.0f;
};

}  // namespace game
