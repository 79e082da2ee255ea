#pragma once
// LayerStage: the stage layer on "LayerStage", the heart of play. It creates
// each stage (map, enemies, avatar, water budget, cameras), runs the opening,
// turns the player's press and release into shots of water, spends and
// refills the budget, decides win and loss with their timers, stops the
// physics when the stage ends and hands over to the result screen.
//
// Two state machines always share one state (SetCurrentState sets both): one
// runs each frame (input, presentation), the other each physics step
// (shooting, timers, the result).
//
// Timing, with the 0.02 s physics step: a press must last longer than 0.2 s
// to aim and to fire; a shot of 100 drops leaves one drop every 0.01 s, so
// 3 drops in its first step (the timer starts one wait ahead), 2 in each
// following step and the last 1 alone; the step after that ends the shot.
// A stage is won once every enemy is dead and their death effects are over,
// or 1.5 s after the last death; lost once no water is left and every drop has
// lain still for more than 0.5 s, or 10 s after the water ran out. Bonus
// stages (boss maps) never run out of water and end as a win after 30 s.
//
// Collaborators are handles set in the scene, so they may be swapped for
// others of the same kind; every one may be missing and is then skipped.
//
// Index
//   - states and set-up: eState, Init, the starts, CreateGame, OnReady
//   - per-state actions: UpdateGame / FixUpdateGame and the small ones
//   - result: ResultCalc and its two halves, StopPhysics, StopStage
//   - moves after a result, the skin shop, the camera framing
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/data/SettingOnlineData.h"
#include "game/frame/GameFlow.h"
#include "game/frame/SimpleStateMachine.h"
#include "game/gun/IWaterInfo.h"
#include "game/stage/StagePoints.h"

namespace game {

class BallisticLine;
class Bullet;
class BulletShooter;
class CanAttackObjectFactory;
class EnemyFactory;
class EventOpening;
class GameData;
class MapManager;
class PointData;
class SplashEffTransformUpdater;
class StageData;
class StageSwitcher;

class LayerStage : public engine::Component, public IWaterInfo {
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
    static const char* StateName(eState state);

    // The harness's "--stage N": the stage index to play straight from boot,
    // or -1 (not given, or not a stage index: an error line).
    static void AddCommandLineOptions();
    static int CommandLineStage();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- set-up and starts ---------------------------------------------------
    // Once, from boot: parses the workbook and loads the saved progress.
    void Init();
    // False when the stage could not be switched to (the workbook lacks its
    // sheet): an error line, and play goes back to the title.
    bool StartGameFromSave();
    bool StartGame(int stageIdx);
    bool StartGameSheetIdx(int sheetIdx);
    // Builds the current stage afresh (a retry keeps LoseCount and skips the opening).
    void CreateGame(bool isRetry);
    // The opening is over (or there was none).
    void OnReady();
    // The black screen finished fading out; bonus stages get ready then.
    void OnFinishBlackScreen();
    // The player tapped the start prompt of a bonus stage.
    void ContinueWaitInput();
    // The pause panel opens.
    void StopStage();

    // ---- water gun consumers -------------------------------------------------
    // A drop that touched a flying enemy damages it and is used up (true).
    bool OnBulletHit(Bullet* drop, glm::vec3 pos, const engine::Collision& collision);
    bool OnBulletTrigger(Bullet* drop, glm::vec3 pos, const engine::Trigger& other);

    // ---- result --------------------------------------------------------------
    void ResultCalc();
    void InnerResultCalcNormal();
    void InnerResultCalcBoss();
    void StopPhysics();

    // ---- moves after a result ------------------------------------------------
    void GoNextStageByWin();
    void GoNextStageByLose();
    void GoNextStage();
    void ResetStage();
    void ResetStageWithLoseCountUp();
    void GoTop();
    // "Complete", "Fail" or "Start" to analytics, for the saved stage number.
    void SendGAEvent(const std::string& state_name);

    // ---- points the stage pays, from its state and the settings ----------------
    // Computed on demand, so what the result panels show is what is paid.
    StagePoints Points() const;
    int StageDefaultPoint() const { return Points().StageDefaultPoint(); }
    int SumRemainWaterForPoint() const { return remainWater; }
    // Bonus stages: kills; others: shots not fired.
    int AddPointCount() const { return Points().AddPointCount(); }
    int AddPoint() const { return Points().AddPoint(); }
    int PerfectCount() const { return Points().PerfectCount(); }
    bool IsPerfect() const { return Points().IsPerfect(); }
    int PerfectPoint() const { return Points().PerfectPoint(); }
    float BonusAmp() const { return Points().BonusAmp(); }
    int AddPoint_WithPerfect() const { return Points().AddPoint_WithPerfect(); }
    int PerfectPointBonus() const { return Points().PerfectPointBonus(); }
    int SumPointNoBonusWithOutPerfect() const { return Points().SumPointNoBonusWithOutPerfect(); }
    int SumPointNoBonus() const { return Points().SumPointNoBonus(); }
    int SumPointBonus() const { return Points().SumPointBonus(); }
    // What moving on after a win pays.
    int SumPoint() const { return Points().SumPoint(); }

    // ---- skin shop over the stage --------------------------------------------
    void RequestCharSelect();
    void OnCloseCharSelect();

    // ---- developer operations ------------------------------------------------
    void DeleteAllWater();
    void ResetAttackObject();
    void StartAllRagdoll();

    // Frames the cameras on the map for the screen's shape.
    void UpdateCameraSize();

    // ---- properties ----------------------------------------------------------
    int RemainWater() const override { return remainWater; }
    int CurrentWater() const override { return currentWater; }
    int MAXWater() const override { return maxWater; }
    int OnceShootWater() const override { return onceShootWater; }
    // Developer tuning; the next stage's budget is computed from the shot size again.
    void SetOnceShootWater(int v) { onceShootWater = v; }
    void SetMAXWater(int v) { maxWater = v; }

    eState CurrentState() const { return eState(updateStateMachine.CurrentState()); }
    // Sets both machines.
    void SetCurrentState(eState state);
    bool IsBossStage() const;
    int CurrentStageIndex() const;
    bool IsCreatingWater() const { return canCreateWater; }
    bool IsPressingForShoot() const { return pressing; }
    float StageTimeSec() const { return stageTimeSec; }
    bool Inited() const { return inited; }
    engine::Handle<StageData> stageData() const { return stageData_; }
    // Hands the data to the enemy factory and the stage switcher too.
    void SetStageData(engine::Handle<StageData> data);
    MapManager* GetMapManager() const;

    // Forwarded to the shooter, the attackable objects and the switcher.
    float waterSize() const;
    void SetWaterSize(float v);
    float xMaxVelocity() const;
    void SetXMaxVelocity(float v);
    float xMinVelocity() const;
    void SetXMinVelocity(float v);
    float yMaxVelocity() const;
    void SetYMaxVelocity(float v);
    float yMinVelocity() const;
    void SetYMinVelocity(float v);
    float bounce() const;
    void SetBounce(float v);
    float radius() const;
    void SetRadius(float v);
    float shootPower() const;
    void SetShootPower(float v);
    float stoppingMagnitude() const;
    void SetStoppingMagnitude(float v);
    int objectHP() const;
    void SetObjectHP(int v);
    bool autoSave() const;
    void SetAutoSave(bool v);

    // ---- tuning, fixed at construction -----------------------------------------
    float waitTime = 0.01f;
    float inputTimerMaxSec = 0.2f;
    float resultTimerMaxSec = 0.5f;
    float bulletDamage = 1.0f;
    float bonusStageMaxSec = 30.0f;
    float loseCheckTimeOutSec = 10.0f;
    float winCheckTimeOutSec = 1.5f;

    // ---- scene references ------------------------------------------------------
    engine::Handle<BallisticLine> ballisticLine;
    engine::Handle<SplashEffTransformUpdater> splashEffTransformUpdater;
    engine::Handle<BulletShooter> shooter;
    engine::Handle<game::CanAttackObjectFactory> canAttackObjectFactory;
    engine::Handle<game::EnemyFactory> enemyFactory;
    engine::Handle<StageSwitcher> stageSwitcher;
    std::vector<engine::Handle<engine::Camera>> cameras;
    engine::Handle<game::EventOpening> EventOpening;

    // The stage interface's side of the loop; the interface fills these when it
    // is created. Unset hooks are skipped.
    std::function<void()> onBeforeStartGame;
    std::function<void()> onResumeCharSelect;
    // The skin-shop flow: shows the shop and calls onClose when it closes.
    // Unset (no shop yet): the shop "closes" at once.
    std::function<void(std::function<void()> onClose)> charSelectPipeline;

    // ---- state -----------------------------------------------------------------
    bool BeforeIsLose = false;
    bool BeforeIsWin = false;
    bool IsLose = false;
    bool IsWin = false;
    int LoseCount = 0;
    int StartPoint = 0;
    bool PointBonusEnabled = false;
    engine::Handle<SettingOnlineData> settingOnlineData;
    engine::Handle<GameFlow> Startup;
    engine::Handle<GameData> gameData;
    engine::Handle<PointData> pointData;
    eState CharSelectBeforeState = eState::None;

  private:
    void UpdateInit() {}
    void FixUpdateInit();
    void UpdateOpening();
    void FixUpdateOpening() {}
    void UpdateWaitStartInput();
    void FixUpdateWaitStartInput();
    void UpdateGame();
    void FixUpdateGame();
    void UpdateResult() {}
    void FixUpdateResult();

    void OnButtonDown();
    void OnButtonUp();
    void UpdateFear();
    void EmitWater(float dt);
    void BindAvatar();
    void ResetAimToShootCenter();
    void ShowAimLine(bool show);
    void SetAiming(glm::vec3 v0, bool aiming);
    void OpenCharSelect();
    bool BackToTitleOnFailedSwitch(bool switched, const std::string& what);
    const SettingOnlineData::SETTING_DATA* Settings() const;

    SimpleStateMachine updateStateMachine;
    SimpleStateMachine fixUpdateStateMachine;
    engine::Handle<StageData> stageData_;
    int currentWater = 0;
    int remainWater = 0;
    int maxWater = 300;
    int onceShootWater = 100;
    float stageTimeSec = 0.0f;
    float timer = 0.0f;
    bool canCreateWater = false;
    float inputTimerSec = 0.0f;
    bool pressing = false;
    float resultTimerSec = 0.0f;
    float loseCheckTimerSec = 0.0f;
    float winCheckTimerSec = 0.0f;
    bool inited = false;
};

}  // namespace game
