#pragma once
// LayerStage: the stage layer on "LayerStage", the heart of play. It runs two
// state machines that always share one state: one each frame (input and
// presentation), one each physics step (shooting, timers, the result).
//
// This is the boot-facing part: Init parses the stage workbook and loads the
// saved stage and points; the starts pick the stage to play. Building and
// playing the stage lives with the map, gun and enemy code.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/GameFlow.h"
#include "game/frame/SimpleStateMachine.h"

namespace game {

class GameData;
class PointData;
class SettingOnlineData;
class StageData;

class LayerStage : public engine::Component {
  public:
    enum class eState {
        None = 0,
        Init = 1,
        Opening = 2,
        WaitReady = 3,
        WaitStartInput = 4,
        CharSelect = 5,
        Game = 6,
        Result = 7,
        Stop = 8
    };

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Once, from boot: parses the workbook and loads the saved progress.
    void Init();
    void StartGameFromSave();
    void StartGame(int stageIdx);
    void StartGameSheetIdx(int sheetIdx);

    eState CurrentState() const { return eState(updateStateMachine.CurrentState()); }
    // Sets both machines.
    void SetCurrentState(eState state);
    int CurrentStageIndex() const { return currentStageIndex_; }
    bool Inited() const { return inited; }

    // Whether the starts save the progress (false on the developer path).
    bool autoSave = true;
    int MAXWater = 300;
    int OnceShootWater = 100;
    int RemainWater = 0;
    int CurrentWater = 0;

    engine::Handle<GameFlow> Startup;
    engine::Handle<SettingOnlineData> settingOnlineData;
    engine::Handle<GameData> gameData;
    engine::Handle<PointData> pointData;
    engine::Handle<StageData> stageData;

  private:
    SimpleStateMachine updateStateMachine;
    SimpleStateMachine fixUpdateStateMachine;
    bool inited = false;
    int currentStageIndex_ = 0;
};

}  // namespace game
