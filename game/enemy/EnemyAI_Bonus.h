#pragma once
// EnemyAI_Bonus: a bonus stage's flyer. It crosses once from its spawner to
// the spawner's end and, on arriving, reports it (OnFinish, once): the
// factory then takes it off the stage, uncounted. Those the player shoots
// down before that count as kills.
#include <functional>

#include "game/enemy/EnemyAI_Fly.h"

namespace game {

class EnemyAI_Bonus : public EnemyAI_Fly {
  public:
    void Init() override;
    void StepUpdate() override;
    const char* Kind() const override { return "bonus"; }

    std::function<void()> OnFinish;
};

}  // namespace game
