/*
 * Drives one stage from set-up through opening, play and result to the next stage. Two state
 * machines share one state: the per-frame one reads the pointer and advances the opening, while
 * the per-step one keeps time, emits water and decides the result. Init wires the parts together,
 * a Start method picks the map, and CreateGame resets the run and chooses the first state. Water
 * moves from remainWater to currentWater when a press is released and leaves drop by drop; the
 * result rules read both.
 */
#include "game/stage/LayerStage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/CommandLine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/data/GameData.h"
#include "game/data/MapGlobalConfig.h"
#include "game/data/PointData.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyAI_Fly.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/EnemyHitReceiver.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/BallisticLine.h"
#include "game/gun/BulletShooter.h"
#include "game/gun/SplashEffTransformUpdater.h"
#include "game/net/AnalyticsHelper.h"
#include "game/sound/SoundManager.h"
#include "game/stage/EventOpening.h"
#include "game/stage/StageSwitcher.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/stage/map/MapManager.h"

namespace game {
namespace {

constexpr const char* kStageOption = "stage";

// Null when the system node has no sound manager, so callers test it before use.
SoundManager* Sound() {
    return SystemCore<SoundManager>();
}

}  // namespace

// ============================================================================
// States and set-up
// ============================================================================

const char* LayerStage::StateName(eState state) {
    switch (state) {
        case eState::None:
            return "None";
        case eState::Init:
            return "Init";
        case eState::Opening:
            return "Opening";
        case eState::WaitReady:
            return "WaitReady";
        case eState::WaitStartInput:
            return "WaitStartInput";
        case eState::CharSelect:
            return "CharSelect";
        case eState::Game:
            return "Game";
        case eState::Result:
            return "Result";
        case eState::Stop:
            return "Stop";
    }
    return "None";
}

void LayerStage::AddCommandLineOptions() {
    engine::CommandLine::AddOption(kStageOption, "N",
                                   "play stage index N (0-based) straight from boot", "");
}

// Gives -1 both when the option is absent and when it is malformed. The whole text has to be a
// number: "12" gives 12, while "12a" and "-3" are logged and refused.
int LayerStage::CommandLineStage() {
    const std::string text = engine::CommandLine::Current().Value(kStageOption);
    if (text.empty()) return -1;
    int index = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec != std::errc() || end != text.data() + text.size() || index < 0) {
        engine::Log::Error("LayerStage: --stage wants a stage index of 0 or more, not '" +
                           engine::PrintableForLog(text) + "'");
        return -1;
    }
    return index;
}

void LayerStage::Awake() {
    if (!inited) stageData_ = GetComponent<StageData>();
    updateStateMachine.SetAction(int(eState::None), [] {});
    fixUpdateStateMachine.SetAction(int(eState::None), [] {});
    // The node may first wake after Init has run; the state is then left alone.
    if (!inited) SetCurrentState(eState::None);
}

void LayerStage::Update() {
    updateStateMachine.Run();
}

void LayerStage::FixedUpdate() {
    // The gimmick switch is derived from the state before the step's action runs, so a step that
    // ends the game can still turn it off through StopPhysics.
    if (MapManager* map = GetMapManager())
        map->EnableGimmick = fixUpdateStateMachine.CurrentState() == int(eState::Game);
    fixUpdateStateMachine.Run();
}

// Both machines have to change together; otherwise a frame and a physics step would act on
// different states.
void LayerStage::SetCurrentState(eState state) {
    updateStateMachine.SetState(int(state));
    fixUpdateStateMachine.SetState(int(state));
}

// Works once; later calls return at once. It comes before any stage is started, because the saved
// stage, the points and the switcher's game data are set up here.
void LayerStage::Init() {
    if (inited) return;
    if (shooter) {
        shooter->onBulletTrigger = [this](Bullet* drop, glm::vec3 pos, const engine::Trigger& t) {
            return OnBulletTrigger(drop, pos, t);
        };
        shooter->onBulletHit = [this](Bullet* drop, glm::vec3 pos, const engine::Collision& c) {
            return OnBulletHit(drop, pos, c);
        };
    }
    remainWater = maxWater;
    SetStageData(GetComponent<StageData>());
    if (!stageData_)
        engine::Log::Error("LayerStage: no StageData on '" + GetNode()->Name() + "'");
    else
        stageData_->Setup();

    // WaitReady, CharSelect and Stop get no action here. The stage leaves them through calls such
    // as OnFinishBlackScreen, OnCloseCharSelect and CreateGame.
    auto pair = [this](eState s, std::function<void()> perFrame, std::function<void()> perStep) {
        updateStateMachine.SetAction(int(s), std::move(perFrame));
        fixUpdateStateMachine.SetAction(int(s), std::move(perStep));
    };
    pair(
        eState::Init, [this] { UpdateInit(); }, [this] { FixUpdateInit(); });
    pair(
        eState::Opening, [this] { UpdateOpening(); }, [this] { FixUpdateOpening(); });
    pair(
        eState::WaitStartInput, [this] { UpdateWaitStartInput(); },
        [this] { FixUpdateWaitStartInput(); });
    pair(
        eState::Game, [this] { UpdateGame(); }, [this] { FixUpdateGame(); });
    pair(
        eState::Result, [this] { UpdateResult(); }, [this] { FixUpdateResult(); });

    settingOnlineData = SystemCore<SettingOnlineData>();
    gameData = SystemCore<GameData>();
    pointData = SystemCore<PointData>();
    if (stageSwitcher) stageSwitcher->gameData = gameData;
    if (gameData) gameData->LoadCurrentStage();
    if (pointData) pointData->LoadCurrent();
    if (MapManager* map = GetMapManager())
        map->SpawnBonusEnemy = [this](glm::vec3 start, glm::vec3 end) {
            if (enemyFactory) enemyFactory->CreateBonusEnemy(start, end);
        };
    inited = true;
    SetCurrentState(eState::Init);
}

// Passes a success straight through. On failure the callers return before CreateGame, so no run is
// started on a map that could not be loaded.
bool LayerStage::BackToTitleOnFailedSwitch(bool switched, const std::string& what) {
    if (switched) return true;
    engine::Log::Error("LayerStage: cannot play " + what + "; back to the title");
    if (Startup) Startup->StartTitle();
    return false;
}

bool LayerStage::StartGameFromSave() {
    if (!stageSwitcher) return false;
    if (!BackToTitleOnFailedSwitch(stageSwitcher->SwitchStageFromData(false), "the saved stage"))
        return false;
    // The hook runs after the switch has succeeded and before the run is reset. GoNextStage and
    // the retries do not call it.
    if (onBeforeStartGame) onBeforeStartGame();
    CreateGame(false);
    return true;
}

bool LayerStage::StartGame(int stageIdx) {
    if (!stageSwitcher) return false;
    if (!BackToTitleOnFailedSwitch(stageSwitcher->SwitchStage(stageIdx, false),
                                   "stage " + std::to_string(stageIdx + 1)))
        return false;
    if (onBeforeStartGame) onBeforeStartGame();
    CreateGame(false);
    return true;
}

bool LayerStage::StartGameSheetIdx(int sheetIdx) {
    if (!stageSwitcher) return false;
    if (!BackToTitleOnFailedSwitch(stageSwitcher->SwitchStageSheetIdx(sheetIdx, false),
                                   "map sheet " + std::to_string(sheetIdx)))
        return false;
    if (onBeforeStartGame) onBeforeStartGame();
    CreateGame(false);
    return true;
}

// Starts a run on the map the switcher has chosen. A retry keeps LoseCount and skips the opening;
// everything else is reset alike.
void LayerStage::CreateGame(bool isRetry) {
    // The new capacity has to be known before DeleteAllWater, which refills remainWater from it. A
    // water length of 3 with 20 drops a shot gives 60.
    if (stageSwitcher) maxWater = stageSwitcher->CurrentWaterLength() * onceShootWater;
    canCreateWater = false;
    pressing = false;
    inputTimerSec = 0.0f;
    DeleteAllWater();

    // Old enemies go before the new map is shown, and the factories read their objects only after
    // it is there. The camera comes last because it frames the new map's rectangle.
    if (enemyFactory) enemyFactory->ClearAll();
    if (stageSwitcher) stageSwitcher->ShowCurrentStage();
    if (canAttackObjectFactory) canAttackObjectFactory->ReadForNewStage();
    if (enemyFactory) enemyFactory->ReadForNewStage();
    UpdateCameraSize();

    if (!isRetry) LoseCount = 0;
    PointBonusEnabled = false;
    stageTimeSec = 0.0f;
    IsLose = IsWin = BeforeIsLose = BeforeIsWin = false;
    resultTimerSec = loseCheckTimerSec = winCheckTimerSec = 0.0f;
    StartPoint = pointData ? pointData->current_point : 0;
    if (MapManager* map = GetMapManager()) map->EnableGimmick = false;

    // The muzzle node is fetched again for each run, after the stage has been shown.
    BindAvatar();
    if (splashEffTransformUpdater) splashEffTransformUpdater->SetActiveEffect(false);
    if (shooter) shooter->EnableInputUpdate = false;

    // A retry goes straight to OnReady. A bonus stage stays in WaitReady until the black screen
    // reports that it has finished, and an ordinary stage plays the opening first.
    if (isRetry) {
        OnReady();
    } else if (IsBossStage()) {
        if (EventOpening) EventOpening->Init(false);
        SetCurrentState(eState::WaitReady);
    } else {
        if (EventOpening) EventOpening->Init(true);
        SetCurrentState(eState::Opening);
    }
}

// An ordinary stage starts play and its music at once. A bonus stage first waits for the player's
// input, and ContinueWaitInput starts its music.
void LayerStage::OnReady() {
    if (IsBossStage()) {
        SetCurrentState(eState::WaitStartInput);
        return;
    }
    SetCurrentState(eState::Game);
    if (SoundManager* sound = Sound()) {
        sound->ChangeBGM("");
        sound->PlayBgm();
    }
}

void LayerStage::OnFinishBlackScreen() {
    // The state test lets only a bonus stage that is really waiting move on; a call at another
    // time does nothing.
    if (IsBossStage() && CurrentState() == eState::WaitReady) OnReady();
}

void LayerStage::ContinueWaitInput() {
    // Repeated calls are ignored once play has begun, so the whistle and the music start once per
    // wait.
    if (CurrentState() != eState::WaitStartInput) return;
    SetCurrentState(eState::Game);
    if (!IsBossStage()) return;
    if (SoundManager* sound = Sound()) {
        sound->ChangeBGM("bonus");
        sound->PlayBgm();
        sound->PlaySE("se_whistle");
    }
}

void LayerStage::StopStage() {
    SetCurrentState(eState::Stop);
    StopPhysics();
    IsLose = false;
    IsWin = false;
}

// The avatar's muzzle is where the water, the splash and the resting aim start.
void LayerStage::BindAvatar() {
    engine::Node* center = nullptr;
    if (stageSwitcher && stageSwitcher->playerMotion)
        center = stageSwitcher->playerMotion->ShootCenter();
    if (shooter) {
        // Without a muzzle the start object becomes null and the last aim point stays where it
        // was.
        shooter->startObject = center;
        if (center) shooter->SetLastTouchWorldPos(center->Position());
    }
    if (splashEffTransformUpdater) splashEffTransformUpdater->startPointTransform = center;
}

void LayerStage::ResetAimToShootCenter() {
    if (shooter && shooter->startObject)
        shooter->SetLastTouchWorldPos(shooter->startObject->Position());
}

void LayerStage::ShowAimLine(bool show) {
    if (ballisticLine) ballisticLine->SetVisible(show);
}

// ============================================================================
// Per-state actions
// ============================================================================

void LayerStage::FixUpdateInit() {
    if (shooter) shooter->EnableInputUpdate = false;
}

void LayerStage::UpdateOpening() {
    // A missing opening counts as finished, so the stage goes on in its first frame.
    if (EventOpening && EventOpening->Exec()) return;
    SetCurrentState(eState::WaitReady);
    OnReady();
}

void LayerStage::UpdateWaitStartInput() {
    if (shooter) shooter->EnableInputUpdate = false;
    ResetAimToShootCenter();
}

void LayerStage::FixUpdateWaitStartInput() {
    ShowAimLine(false);
}

void LayerStage::FixUpdateResult() {
    ResultCalc();
}

void LayerStage::UpdateGame() {
    // The pointer is read per frame because a frame may contain no physics step or several. Once
    // the result is known, input no longer counts.
    if (!IsLose && !IsWin) {
        if (engine::Input::GetPointerDown())
            OnButtonDown();
        else if (engine::Input::GetPointerUp())
            OnButtonUp();
        if (engine::Input::GetPointer() && ballisticLine && shooter)
            ballisticLine->UpdateLine(*shooter);
    }
    UpdateFear();
}

// An enemy within about 11.5 degrees of the aim is afraid.
void LayerStage::UpdateFear() {
    if (!enemyFactory) return;
    const glm::vec3 v0 = shooter ? shooter->GetV0() : glm::vec3(0.0f);
    // A zero aim cannot be normalized, so without a real one all living enemies lose their fear.
    const bool aimed = glm::length(v0) >= 0.000001f;
    const glm::vec3 n = aimed ? glm::normalize(v0) : glm::vec3(0.0f);
    engine::Node* avatar = stageSwitcher ? stageSwitcher->player.Get() : nullptr;
    for (const auto& record : enemyFactory->Enemies()) {
        if (!record || !record->ai) continue;
        EnemyAI& ai = *record->ai;
        if (ai.state() == EnemyAI::eState::Dead) continue;
        if (!aimed || !avatar || !ai.body) {
            ai.isFear = false;
            continue;
        }
        const glm::vec3 toAvatar = avatar->Position() - ai.body->Position();
        const float d = glm::length(toAvatar);
        // The vector runs from the enemy to the avatar, against the shot, so a perfect aim gives
        // -1 and the test looks for values below -0.98. The distance test avoids dividing by zero
        // when both stand at one point.
        ai.isFear = d > 0.0f && glm::dot(n, toAvatar / d) < -0.98f;
    }
}

void LayerStage::OnButtonDown() {
    // A press during a burst is ignored; the next one counts only after the burst has ended.
    if (canCreateWater || pressing) return;
    pressing = true;
    inputTimerSec = 0.0f;
    if (shooter) shooter->EnableInputUpdate = true;
}

// Turns a long enough press into a burst. The hold time is counted by FixUpdateGame, so it grows
// in whole physics steps.
void LayerStage::OnButtonUp() {
    if (canCreateWater || !pressing) return;
    pressing = false;
    if (inputTimerSec <= inputTimerMaxSec || remainWater <= 0) return;  // a tap fires nothing
    if (shooter) shooter->EnableInputUpdate = false;
    canCreateWater = true;
    // The last burst may be short: with 5 drops left and 20 a shot, 5 go out and remainWater
    // becomes 0.
    currentWater = std::min(remainWater, onceShootWater);
    remainWater -= currentWater;
    // Starting with a full wait lets the first drop leave on the next physics step instead of one
    // wait later.
    timer = waitTime;
}

// Advances play by one physics step. The result comes first, so that a step which ends the stage
// already stops the press, the burst and the enemies further down.
void LayerStage::FixUpdateGame() {
    const float dt = engine::Time::FixedDeltaTime();
    stageTimeSec += dt;
    ResultCalc();

    // Comparing with the flags of the previous step makes the block below run on the change alone.
    // The result rules never set both flags, so one event is sent.
    const bool justWon = IsWin && !BeforeIsWin;
    const bool justLost = IsLose && !BeforeIsLose;
    if (justWon || justLost) {
        MapManager* map = GetMapManager();
        // The cheer plays when every enemy the bonus map could spawn has been killed.
        if (IsBossStage() && enemyFactory && map &&
            enemyFactory->DeadCount() == map->bonus_spawn_max)
            if (SoundManager* sound = Sound()) sound->PlaySE2("se_good");
        if (shooter) shooter->SetEnableCreatedBullet(false);
        if (justLost) {
            LoseCount += 1;
            if (stageSwitcher && stageSwitcher->playerMotion)
                stageSwitcher->playerMotion->SetBoolDirect("lose", true);
        }
        if (SoundManager* sound = Sound()) sound->StopBgm(0.5f);
        StopPhysics();
        // The state changes here, but the rest of this step still runs and clears the press and
        // the burst.
        SetCurrentState(eState::Result);
        SendGAEvent(justWon ? "Complete" : "Fail");
    }

    if (IsWin || IsLose) {
        pressing = false;
        canCreateWater = false;
        if (enemyFactory) enemyFactory->pauseEnemy = true;
    } else if (enemyFactory) {
        enemyFactory->pauseEnemy = false;
    }

    if (pressing) {
        inputTimerSec += dt;
        // The line appears only once the press is long enough to fire, so a tap never shows it.
        ShowAimLine(inputTimerSec > inputTimerMaxSec);
    } else {
        if (!canCreateWater) ResetAimToShootCenter();
        ShowAimLine(false);
    }

    const bool emitting = canCreateWater;
    EmitWater(dt);
    // EmitWater may have just ended the burst, so the flag is read again and the splash goes off
    // in that same step.
    if (splashEffTransformUpdater)
        splashEffTransformUpdater->SetActiveEffect(emitting && canCreateWater);

    SetAiming(shooter ? shooter->GetV0() : glm::vec3(0.0f), pressing || canCreateWater);
}

void LayerStage::EmitWater(float dt) {
    if (!canCreateWater) return;
    // The burst closes on the step after its last drop, and only then is a bonus stage's water
    // given back.
    if (currentWater <= 0) {
        canCreateWater = false;
        if (IsBossStage()) remainWater += onceShootWater;  // bonus water never runs out
        return;
    }
    timer += dt;
    // A hair of tolerance: 0.03 / 0.01 must count three waits, not 2.9999.
    const int k = int(std::floor(timer / waitTime + 1e-4f));
    if (k < 1) return;
    timer -= float(k) * waitTime;
    // A long step can owe several drops, but never more than the burst still holds.
    for (int i = 0; i < k && currentWater > 0; ++i) {
        currentWater -= 1;
        if (shooter) shooter->Shoot();
    }
}

void LayerStage::SetAiming(glm::vec3 v0, bool aiming) {
    if (stageSwitcher && stageSwitcher->playerMotion) {
        stageSwitcher->playerMotion->v0 = v0;
        stageSwitcher->playerMotion->aiming = aiming;
    }
    if (splashEffTransformUpdater) splashEffTransformUpdater->v0 = v0;
}

// ============================================================================
// Result
// ============================================================================

void LayerStage::ResultCalc() {
    // The old flags have to be saved before the rules run, since FixUpdateGame finds the moment of
    // winning or losing by comparing them.
    BeforeIsLose = IsLose;
    BeforeIsWin = IsWin;
    if (IsBossStage())
        InnerResultCalcBoss();
    else
        InnerResultCalcNormal();
}

// A bonus stage cannot be lost: it ends as a win when its time is up, however many enemies are
// left.
void LayerStage::InnerResultCalcBoss() {
    IsLose = false;
    IsWin = stageTimeSec >= bonusStageMaxSec;
}

// Checks the win first, so killing the last enemy with the last drop wins. Remaining water then
// rules out a loss, and only an empty tank starts the losing timers.
void LayerStage::InnerResultCalcNormal() {
    const float dt = engine::Time::FixedDeltaTime();
    if (enemyFactory && enemyFactory->IsAllDead()) {
        IsLose = false;
        resultTimerSec = 0.0f;
        loseCheckTimerSec = 0.0f;
        // The win waits for the death effects to finish, but no longer than winCheckTimeOutSec, so
        // an effect that never ends cannot hold up the stage.
        if (enemyFactory->IsAllEndDeadEffect()) {
            IsWin = true;
        } else {
            winCheckTimerSec += dt;
            IsWin = winCheckTimerSec > winCheckTimeOutSec;
        }
        return;
    }
    IsWin = false;
    winCheckTimerSec = 0.0f;
    if (currentWater + remainWater > 0) {
        IsLose = false;
        resultTimerSec = 0.0f;
        loseCheckTimerSec = 0.0f;
        return;
    }
    // The loss needs all drops at rest for longer than resultTimerMaxSec without a break; a drop
    // that moves again restarts that timer.
    if (!shooter || shooter->IsStoppedAll()) {
        resultTimerSec += dt;
        if (resultTimerSec > resultTimerMaxSec) IsLose = true;
    } else {
        IsLose = false;
        resultTimerSec = 0.0f;
    }
    // This second timer runs whether or not the drops move, so one that never settles cannot keep
    // a lost stage open.
    loseCheckTimerSec += dt;
    if (!IsLose && loseCheckTimerSec > loseCheckTimeOutSec) IsLose = true;
}

// Freezes enemies, gimmicks, map bodies and drops, both for a result and for StopStage.
void LayerStage::StopPhysics() {
    if (enemyFactory) enemyFactory->pauseEnemy = true;
    if (MapManager* map = GetMapManager()) {
        map->EnableGimmick = false;
        map->StopAllRigidbody();
    }
    if (shooter) shooter->SetEnableCreatedBullet(false);
    if (enemyFactory) enemyFactory->StopAllCreatedEnemyRigidbody();
}

bool LayerStage::OnBulletHit(Bullet*, glm::vec3, const engine::Collision& collision) {
    engine::Node* hit = collision.GetNode();
    auto* receiver = hit ? hit->GetComponent<EnemyHitReceiver>() : nullptr;
    // The receiver holds its enemy weakly, so the lock gives null when the enemy is already gone,
    // and the hit then does nothing.
    std::shared_ptr<EnemyAI> ai = receiver ? receiver->ai.lock() : nullptr;
    if (!ai || !enemyFactory) return false;
    // Only flying enemies (the bonus ones fly too) take damage from water.
    if (!dynamic_cast<EnemyAI_Fly*>(ai.get())) return false;
    // The damage is cut to a whole number: 1.9 counts as 1.
    enemyFactory->Damage(ai.get(), int(bulletDamage), EnemyDamageType::Normal);
    return true;
}

bool LayerStage::OnBulletTrigger(Bullet*, glm::vec3, const engine::Trigger&) {
    return false;
}

// ============================================================================
// Moves after a result
// ============================================================================

void LayerStage::GoNextStageByWin() {
    // The points are added before the switch, because CreateGame refills the water and clears the
    // enemies that Points counts.
    if (pointData) pointData->AddPoint(SumPoint());
    GoNextStage();
}

void LayerStage::GoNextStageByLose() {
    if (pointData) pointData->AddPoint(0);
    GoNextStage();
}

void LayerStage::GoNextStage() {
    if (!stageSwitcher) return;
    if (!BackToTitleOnFailedSwitch(stageSwitcher->NextStage(false), "the next stage")) return;
    CreateGame(false);
}

void LayerStage::ResetStage() {
    CreateGame(true);
}

void LayerStage::ResetStageWithLoseCountUp() {
    // A loss in play has already been counted by FixUpdateGame; calling this after one adds a
    // second.
    LoseCount += 1;
    CreateGame(true);
}

void LayerStage::GoTop() {
    DeleteAllWater();
    ResetAttackObject();
    if (Startup) Startup->StartTitle();
}

void LayerStage::SendGAEvent(const std::string& state_name) {
    using Status = AnalyticsHelper::GAProgressionStatus;
    Status status;
    if (state_name == "Start")
        status = Status::Start;
    else if (state_name == "Complete")
        status = Status::Complete;
    else if (state_name == "Fail")
        status = Status::Fail;
    else
        return;
    // The stage index counts from 0 but is sent counting from 1, so index 0 is reported as "1". An
    // unknown state name has already returned without sending.
    const int stage = gameData ? gameData->current_stage : 0;
    AnalyticsHelper::ProgressionEvent(status, std::to_string(stage + 1));
}

// ============================================================================
// Points
// ============================================================================

const SettingOnlineData::SETTING_DATA* LayerStage::Settings() const {
    return settingOnlineData ? &settingOnlineData->Current() : nullptr;
}

// Takes a snapshot of the current run; a missing factory or map counts as zero.
StagePoints LayerStage::Points() const {
    StagePoints points;
    if (const auto* settings = Settings()) points.SetSettings(*settings);
    points.remainWater = remainWater;
    points.onceShootWater = onceShootWater;
    points.bonusStage = IsBossStage();
    points.deadCount = enemyFactory ? enemyFactory->DeadCount() : 0;
    MapManager* map = GetMapManager();
    points.bonusSpawnMax = map ? map->bonus_spawn_max : 0;
    points.pointBonusEnabled = PointBonusEnabled;
    return points;
}

// ============================================================================
// Skin shop over the stage
// ============================================================================

void LayerStage::RequestCharSelect() {
    const eState s = CurrentState();
    if (s != eState::WaitStartInput && s != eState::Game) return;
    // The sum alone would miss a burst that has just begun: 40 left and 20 loaded still make 60,
    // so the burst flag is tested too. A bonus stage passes again once its water has been given
    // back.
    if (currentWater + remainWater != maxWater || canCreateWater) return;  // water was spent
    pressing = false;
    inputTimerSec = 0.0f;
    ShowAimLine(false);
    OpenCharSelect();
}

void LayerStage::OpenCharSelect() {
    // The state has to be remembered before it is overwritten, as OnCloseCharSelect returns to it.
    CharSelectBeforeState = CurrentState();
    SetCurrentState(eState::CharSelect);
    if (!charSelectPipeline) {
        OnCloseCharSelect();
        return;
    }
    // The stage's node sleeps while the shop is open, and the callback wakes it. Without a shop
    // the method above closes at once, so the stage cannot get stuck in CharSelect.
    GetNode()->SetActive(false);
    charSelectPipeline([this] { OnCloseCharSelect(); });
}

void LayerStage::OnCloseCharSelect() {
    GetNode()->SetActive(true);
    SetCurrentState(CharSelectBeforeState);
    CharSelectBeforeState = eState::None;
    // The avatar is reloaded before BindAvatar, so that the water starts from the new avatar's
    // muzzle.
    if (stageSwitcher) stageSwitcher->ReloadAvatar();
    BindAvatar();
    if (onResumeCharSelect) onResumeCharSelect();
}

// ============================================================================
// Developer operations
// ============================================================================

void LayerStage::DeleteAllWater() {
    // Drops a running burst and fills the tank again; the name covers only the drops already in
    // flight and loaded.
    canCreateWater = false;
    timer = 0.0f;
    currentWater = 0;
    remainWater = maxWater;
    if (shooter) shooter->ClearBullet();
}

void LayerStage::ResetAttackObject() {
    if (canAttackObjectFactory) canAttackObjectFactory->ResetObjects();
}

void LayerStage::StartAllRagdoll() {
    if (!enemyFactory) return;
    for (const auto& record : enemyFactory->Enemies())
        if (record && record->ai) record->ai->StartRagDoll();
}

// ============================================================================
// Camera framing
// ============================================================================

// The map's inner rectangle fills 89% of the width on a 9:16 screen; wide
// screens (3:4 and wider) get a margin around it first, more below for the
// ground.
void LayerStage::UpdateCameraSize() {
    MapManager* map = GetMapManager();
    if (!map || engine::Screen::Height() <= 0) return;
    const float a = float(engine::Screen::Width()) / float(engine::Screen::Height());
    constexpr float s = MapGlobalConfig::MapSizeScale;
    Rect r = map->stageRectInner();
    // A 3:4 screen (0.75) gets the margin, a 9:16 one (0.5625) does not.
    if (a >= 0.7f)
        r = Rect::MinMax(r.xMin() - 0.3f * s, r.yMin() - 0.5f * s, r.xMax() + 0.3f * s,
                         r.yMax() + 0.3f * s);
    for (auto& camera : cameras) {
        if (!camera) continue;
        // Dividing by the aspect keeps size times aspect constant, so the same map width stays
        // framed on each screen. A width of 10 gives 8.9 at 9:16 and 6.675 at 3:4.
        camera->orthographicSize = (0.5625f / a) * (r.width * 0.89f);
        engine::Node* n = camera->GetNode();
        const glm::vec3 p = n->Position();
        n->SetPosition({r.center().x, r.center().y, p.z});
    }
}

// ============================================================================
// Properties
// ============================================================================

bool LayerStage::IsBossStage() const {
    // Without stage data the stage counts as an ordinary one.
    return stageData_ && stageData_->IsBossMap();
}

int LayerStage::CurrentStageIndex() const {
    return stageSwitcher ? stageSwitcher->CurrentIndex() : 0;
}

// The factory and the switcher get the same data as the stage, so all three agree on which map is
// being played.
void LayerStage::SetStageData(engine::Handle<StageData> data) {
    stageData_ = data;
    if (enemyFactory) enemyFactory->SetStageData(data);
    if (stageSwitcher) stageSwitcher->SetStageData(data);
}

MapManager* LayerStage::GetMapManager() const {
    return stageSwitcher ? stageSwitcher->mapManager.Get() : nullptr;
}

// Makes a getter and a setter for a value that lives in another component. While that component is
// missing, the getter gives the fallback and the setter drops the value without storing it.
#define FORWARD(Type, Getter, Setter, target, field, fallback) \
    Type LayerStage::Getter() const {                          \
        return target ? target->field : fallback;              \
    }                                                          \
    void LayerStage::Setter(Type v) {                          \
        if (target) target->field = v;                         \
    }
FORWARD(float, waterSize, SetWaterSize, shooter, bulletSize, 0.0f)
FORWARD(float, xMaxVelocity, SetXMaxVelocity, shooter, xMaxRandVelocity, 0.0f)
FORWARD(float, xMinVelocity, SetXMinVelocity, shooter, xMinRandVelocity, 0.0f)
FORWARD(float, yMaxVelocity, SetYMaxVelocity, shooter, yMaxRandVelocity, 0.0f)
FORWARD(float, yMinVelocity, SetYMinVelocity, shooter, yMinRandVelocity, 0.0f)
FORWARD(float, bounce, SetBounce, shooter, bulletBounce, 0.0f)
FORWARD(float, radius, SetRadius, shooter, bulletRadius, 0.0f)
FORWARD(float, shootPower, SetShootPower, shooter, power, 0.0f)
FORWARD(float, stoppingMagnitude, SetStoppingMagnitude, shooter, stoppigMaginitude, 0.0f)
FORWARD(int, objectHP, SetObjectHP, canAttackObjectFactory, objectHp, 0)
FORWARD(bool, autoSave, SetAutoSave, stageSwitcher, autoSave, false)
#undef FORWARD

}  // namespace game
