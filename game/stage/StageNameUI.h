#pragma once
// StageNameUI: the stage number of the play screen ("STAGE12"). It rewrites
// the label only when the stage index changes, so a retry leaves it alone.
// Bonus stages show no label at all.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace game {

class LayerStage;

class StageNameUI : public engine::Component {
  public:
    void OnEnable() override;
    void Update() override;

    // Shows "STAGE{stageNum}".
    void SetNormalStage(int stageNum);
    void SetBonusStage();

    engine::Handle<engine::Node> normalStage;
    engine::Handle<engine::Node> bonusStage;
    engine::Handle<engine::Text> normalStageText;
    engine::Handle<LayerStage> layerStage;
    int prevIndex = -1;

  private:
    void Refresh();  // rewrites the label if the stage index changed
};

}  // namespace game
