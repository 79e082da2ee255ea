#include "game/stage/StageNameUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/stage/LayerStage.h"

namespace game {

void StageNameUI::OnEnable() {
    // The label is drawn in the frame it comes into view, before its first
    // Update: without this it would show the placeholder for that frame.
    if (layerStage) Refresh();
}

void StageNameUI::Update() {
    if (!layerStage) {
        engine::Log::Error("layerStage is null");
        return;
    }
    Refresh();
}

void StageNameUI::Refresh() {
    const int index = layerStage->CurrentStageIndex();
    if (index == prevIndex) return;
    prevIndex = index;
    if (layerStage->IsBossStage())
        SetBonusStage();
    else
        SetNormalStage(index + 1);
}

void StageNameUI::SetNormalStage(int stageNum) {
    if (normalStage) normalStage->SetActive(true);
    if (normalStageText) normalStageText->text = "STAGE" + std::to_string(stageNum);
    if (bonusStage) bonusStage->SetActive(false);
}

void StageNameUI::SetBonusStage() {
    if (normalStage) normalStage->SetActive(false);
    if (bonusStage) bonusStage->SetActive(false);
}

}  // namespace game
