#include "game/stage/LayerStage.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageData.h"
#include "game/frame/GlobalObject.h"

namespace game {

void LayerStage::Awake() {
    if (!inited) stageData = GetComponent<StageData>();
    updateStateMachine.SetAction(int(eState::None), [] {});
    fixUpdateStateMachine.SetAction(int(eState::None), [] {});
    // The node may first wake after Init has run; the state is then left alone.
    if (!inited) SetCurrentState(eState::None);
}

void LayerStage::Update() {
    updateStateMachine.Run();
}
void LayerStage::FixedUpdate() {
    fixUpdateStateMachine.Run();
}

void LayerStage::SetCurrentState(eState state) {
    updateStateMachine.SetState(int(state));
    fixUpdateStateMachine.SetState(int(state));
}

void LayerStage::Init() {
    if (inited) return;
    RemainWater = MAXWater;
    stageData = GetComponent<StageData>();
    if (!stageData)
        engine::Log::Error("LayerStage: no StageData on '" + GetNode()->Name() + "'");
    else
        stageData->Setup();
    settingOnlineData = GlobalObject::Find<SettingOnlineData>("SystemCore");
    gameData = GlobalObject::Find<GameData>("SystemCore");
    pointData = GlobalObject::Find<PointData>("SystemCore");
    if (gameData) gameData->LoadCurrentStage();
    if (pointData) pointData->LoadCurrent();
    updateStateMachine.SetAction(int(eState::Init), [] {});
    fixUpdateStateMachine.SetAction(int(eState::Init), [] {});
    inited = true;
    SetCurrentState(eState::Init);
}

void LayerStage::StartGameFromSave() {
    if (gameData) gameData->LoadCurrentStage();
    StartGame(gameData ? gameData->current_stage : 0);
}

void LayerStage::StartGame(int stageIdx) {
    currentStageIndex_ = stageIdx < 0 ? 0 : stageIdx;
    engine::Log::Info("LayerStage: start stage " + std::to_string(currentStageIndex_ + 1));
}

void LayerStage::StartGameSheetIdx(int sheetIdx) {
    engine::Log::Info("LayerStage: start map sheet " + std::to_string(sheetIdx));
}

}  // namespace game
