/*
 * Runs the in-stage screen: it reads the stage's state and flags, shows the matching panels, and
 * turns button presses into calls on the stage, some with an ad in between. Awake links the stage
 * and this controller both ways, Init binds the buttons, Step handles the back key and FixedUpdate
 * keeps the panels in step. On a win the buttons follow winButtonPattern, which starts at None and
 * moves on as time passes or an ad pays. Ad flows block input before they ask, then restore the
 * buttons or move the stage on when the result comes.
 */
#include "game/ui/UIController.h"

#include <cmath>

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AppReviewRequester.h"
#include "game/data/PointData.h"
#include "game/data/ReviewData.h"
#include "game/data/SettingOnlineData.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/InputBlocker.h"
#include "game/sound/SoundManager.h"
#include "game/stage/LayerStage.h"
#include "game/stage/StagePoints.h"
#include "game/ui/LayerGameEnd.h"

namespace game {
namespace {

using S = LayerStage::eState;
using Result = AppAsyncAdRequester::SHOW_RESULT;
using FailAction = std::function<void()>;

SoundManager* Sound() {
    return SystemCore<SoundManager>();
}

void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Checks the parents too, so a panel left active under a hidden parent counts as not shown.
bool Shown(const engine::Handle<engine::Node>& node) {
    return node && node->ActiveInHierarchy();
}

}  // namespace

const char* UIController::PatternName(eWinButtonPattern pattern) {
    switch (pattern) {
        case eWinButtonPattern::None:
            return "None";
        case eWinButtonPattern::Default:
            return "Default";
        case eWinButtonPattern::NotUp:
            return "NotUp";
        case eWinButtonPattern::UpExec:
            return "UpExec";
    }
    return "None";
}

const char* UIController::PatternName(eLoseButtonPattern pattern) {
    return pattern == eLoseButtonPattern::Skip ? "Skip" : "Default";
}

// ============================================================================
// Wiring
// ============================================================================

void UIController::Awake() {
    // A missing panel yields an empty handle, which SetShown later skips, so the controller still
    // runs without that panel.
    auto find = [](const engine::Handle<engine::Node>& panel, const char* path) {
        return panel ? engine::Handle<engine::Node>(panel->Find(path))
                     : engine::Handle<engine::Node>();
    };
    gunCount = find(clear, "Button/GunCount");
    winCoinUpButton = find(clear, kWinCoinUpButton);
    winNextButton = find(clear, kWinNextButton);
    winNoUpCoinNextButton = find(clear, kWinNoThanksButton);
    winNextButton_Reward = find(clear, kWinNextButtonReward);
    winNoUpCoinNextButton_Reward = find(clear, kWinNoThanksButtonReward);
    loseRetryButton = find(lose, kLoseRetryButton);
    loseTopButton = find(lose, kLoseTopButton);
    loseSkipNextButton = find(lose, kLoseSkipButton);

    if (!layerStage) return;
    LayerStage* stage = layerStage.Get();
    if (stageNameUI) stageNameUI->layerStage = stage;
    if (watergunList) watergunList->LayerStageForAutoUpdate = stage;
    if (pienCount) pienCount->stage = stage;
    if (fireHpUI) fireHpUI->factory = stage->canAttackObjectFactory;
    // The stage and the cover keep these callbacks, so they capture handles and test them before
    // use rather than hold a raw pointer to an object that may be destroyed first.
    engine::Handle<UIController> self(this);
    stage->onBeforeStartGame = [self] {
        if (self) self->OnBeforeStartGame();
    };
    stage->onResumeCharSelect = [self] {
        if (self) self->OnResumeCharSelect();
    };
    if (blackScreen)
        blackScreen->onFinishDisable = [stageHandle = layerStage] {
            if (stageHandle) stageHandle->OnFinishBlackScreen();
        };
}

void UIController::Init() {
    // The plain and _Reward buttons of a pair share a handler: GetAdType decides at the press
    // which ad runs. The Next pair passes withBonus as true, the NoThanks pair as false.
    AddButtonCallback("CoinUpAndNextButton", [this] { CoinUpAndGoNextStage(); });
    AddButtonCallback("NextButton", [this] { GoNextStageAd(); });
    AddButtonCallback("NextButton_Reward", [this] { GoNextStageAd(); });
    AddButtonCallback("NoThanksButton", [this] { GoNextStage(); });
    AddButtonCallback("NoThanksButton_Reward", [this] { GoNextStage(); });
    AddButtonCallback("ButtonRetry", [this] { RetryStage(); });
    AddButtonCallback("ButtonReturnSkip", [this] { SkipStage(); });
    AddButtonCallback("ButtonReturnTop", [this] { GoTop(); });
    AddButtonCallback(kPauseButton, [this] { StopStage(); });
    AddButtonCallback(kRestartButton, [this] { ResetStage(); });
    AddButtonCallback(kTitleButton, [this] { GoTop(); });
    if (normalSkinButton) AddButtonCallback(normalSkinButton->Name(), [this] { CharSelect(); });
    if (buttonContinueWaitInput)
        AddButtonCallback(buttonContinueWaitInput->Name(), [this] { OnButtonContinueWaitInput(); });
    // The screen base plays "se_key" for every press of these buttons; the
    // operations below only play it when the back key calls them.
}

// ============================================================================
// Per frame
// ============================================================================

void UIController::Step() {
    // Comes before the stage check, so that ad requests keep advancing without a stage.
    appAsyncAdRequester.Update();
    if (!layerStage) return;
    const S state = layerStage->CurrentState();
    const bool bonus = layerStage->IsBossStage();
    // Visible in both waiting states, though OnButtonContinueWaitInput acts on a press in
    // WaitStartInput alone.
    SetShown(buttonContinueWaitInput,
             bonus && (state == S::WaitStartInput || state == S::WaitReady));
    if (engine::Input::GetBackDown()) HandleBackKey();
}

void UIController::HandleBackKey() {
    auto* gameEnd = GlobalObject::Find<LayerGameEnd>("LayerGameEnd");
    // This check and the two after it leave the key to whatever is on top: the game-end layer, an
    // input block such as a running ad's, or the review layer. Without them one press could also
    // leave the stage behind it.
    if (gameEnd && gameEnd->IsShowing()) return;
    auto* blocker = GlobalObject::Find<InputBlocker>("InputBlocker");
    if (blocker && blocker->IsBlock()) return;
    if (GlobalObject* app = GlobalObject::GetInstance("App"))
        if (engine::Node* review = app->GetNode()->FindChild("LayerReview");
            review && review->ActiveSelf())
            return;
    auto playKey = [] {
        if (SoundManager* sound = Sound()) sound->PlaySE("se_key");
    };
    switch (layerStage->CurrentState()) {
        case S::Game:
            playKey();
            // The first back press opens the pause panel, and a second one, with the panel up,
            // goes to the top.
            if (Shown(stop))
                GoTop();
            else
                StopStage();
            break;
        case S::WaitStartInput:
            playKey();
            GoTop();
            break;
        case S::Result:
            if (gameEnd) gameEnd->SetEnable(true);
            break;
        default:
            break;
    }
}

// ============================================================================
// Per physics tick
// ============================================================================

void UIController::FixedUpdate() {
    if (!layerStage) return;
    LayerStage& stage = *layerStage;
    const float dt = engine::Time::FixedDeltaTime();
    const S state = stage.CurrentState();
    const bool bonus = stage.IsBossStage();

    // On a bonus stage the cover is lifted from here, and not before its current animation has
    // ended, so that a fade in progress isn't cut short.
    if (bonus && state == S::WaitReady && blackScreen && !blackScreen->IsAnimating())
        blackScreen->SetActive(false);

    // CurrentWater plus RemainWater equals the maximum until some is used: 20 + 80 == 100 holds,
    // 10 + 80 does not. On an ordinary stage the skin button stays up just as long.
    const bool noWaterSpent = stage.CurrentWater() + stage.RemainWater() == stage.MAXWater();
    if (normalSkinButton)
        normalSkinButton->SetActive(!bonus && noWaterSpent);
    else
        engine::Log::Error("normalSkinButton is null");
    SetShown(pauseButton, state == S::Game && !stage.IsWin && !stage.IsLose);

    if (watergunList) watergunList->GetNode()->SetActive(!bonus);
    if (pienCount) {
        pienCount->GetNode()->SetActive(bonus && state != S::Init && state != S::WaitReady &&
                                        state != S::WaitStartInput);
        pienCount->CountKilledMode = bonus;
    }

    // The panels are set from the flags every tick, so clearing both flags is enough to close
    // them. Win is tested first and hides the lose panel if both flags are set.
    if (stage.IsWin) {
        SetShown(resultInputBlocker, true);
        SetShown(clear, true);
        SetShown(lose, false);
    } else if (stage.IsLose) {
        SetShown(resultInputBlocker, true);
        SetShown(lose, true);
        SetShown(clear, false);
    } else {
        SetShown(resultInputBlocker, false);
        SetShown(clear, false);
        SetShown(lose, false);
    }
    // The Before flags limit this to the moment the result appears. OnWin has to run ahead of
    // UpdateWinButtonTimer, since it zeroes the timer; a time left from the last win could
    // otherwise bring the buttons up at once.
    if (stage.IsWin && !stage.BeforeIsWin)
        OnWin();
    else if (stage.IsLose && !stage.BeforeIsLose)
        AutoChangeLoseButtons();
    if (stage.IsWin) UpdateWinButtonTimer(dt);

    if (watergunList) watergunList->EnableAutoUpdate = !stage.IsWin && !stage.IsLose;
    if (stage.CurrentStageIndex() == 0 && stage.RemainWater() != stage.MAXWater())
        SetActiveTutorial(false);

    SetShown(bonusMessage, bonus && state == S::WaitStartInput);
    SetShown(tapToStart, state == S::WaitStartInput);
    if (bonusRemainTimerText) {
        (bonusRemainTimer ? bonusRemainTimer.Get() : bonusRemainTimerText->GetNode())
            ->SetActive(bonus);
        bonusRemainTimerText->text =
            BonusRemainTimerText(stage.bonusStageMaxSec - stage.StageTimeSec());
    }
    UpdateIdleInterstitial(dt);
}

std::string UIController::BonusRemainTimerText(float remainSec) {
    // 12.25 gives 12"25 and 3.0625 gives 3"06: the fraction is cut, not rounded. Anything under
    // one second, negative values included, takes the early return and reads 0"00.
    const float w = std::trunc(remainSec);
    if (!(w > 0.0f)) return "0\"00";
    int hundredths = int((remainSec - w) * 100.0f);
    if (hundredths > 99) hundredths = 99;
    std::string text = std::to_string(int(w)) + "\"";
    if (hundredths < 10) text += "0";
    return text + std::to_string(hundredths);
}

// Runs only while no ad is in progress, so an ad pauses the buttons' timing.
void UIController::UpdateWinButtonTimer(float dt) {
    if (appAsyncAdRequester.IsShowing()) return;
    noUpCoinShowSecTimer += dt;
    // This step happens once per win, because it leaves None behind. The timer keeps running after
    // it toward noUpCoinShowSecMax.
    if (noUpCoinShowSecTimer > defaultShowSecMax && winButtonPattern == eWinButtonPattern::None &&
        !watchedUpReward) {
        winButtonPattern = eWinButtonPattern::Default;
        RevertWinButtons();
    }
    // Applies just where the coin-up button is offered: after a longer wait, NotUp adds a way to
    // decline it. This branch has no pattern check, so it repeats on later ticks until
    // watchedUpReward is set or the win ends.
    if (noUpCoinShowSecTimer > noUpCoinShowSecMax && !watchedUpReward && IsCoinUp()) {
        winButtonPattern = eWinButtonPattern::NotUp;
        RevertWinButtons();
    }
}

float UIController::autoInterstitialNeedSec() const {
    auto* settings = SystemCore<SettingOnlineData>();
    // Zero, the answer without settings, switches the idle ad off in UpdateIdleInterstitial.
    return settings ? float(settings->Current().game_timeout_ad_sec) : 0.0f;
}

// A stage left untouched for game_timeout_ad_sec gets an interstitial; its
// result does not matter, not even a failure.
void UIController::UpdateIdleInterstitial(float dt) {
    LayerStage& stage = *layerStage;
    const float need = autoInterstitialNeedSec();
    // Any of these restarts the wait from zero, so the time counts unbroken idleness: with a limit
    // of 30, a shot at second 29 means another 30 seconds.
    if (stage.CurrentState() != S::Game || stage.RemainWater() < 1 || stage.IsPressingForShoot() ||
        stage.IsCreatingWater() || need <= 0.0f) {
        autoInterstitialSec = 0.0f;
        return;
    }
    autoInterstitialSec += dt;
    // The time isn't cleared on asking but in the result callback, so the next wait starts when
    // the ad is over. Until then IsShowing keeps later ticks from asking again.
    if (autoInterstitialSec < need || appAsyncAdRequester.IsShowing()) return;
    SetBlockInput(true);
    StopAllSE();
    engine::Handle<UIController> self(this);
    appAsyncAdRequester.Show(AD_TYPE::Interstitial,
                             [self](Result, const std::string&, const FailAction&) {
                                 if (!self) return;
                                 self->autoInterstitialSec = 0.0f;
                                 self->SetBlockInput(false);
                             });
}

// ============================================================================
// Called by the stage and the opening
// ============================================================================

void UIController::CoverWithBlackScreen() {
    if (!blackScreen) return;
    // Showing the stage layer put the overlay's node away; the cover needs it
    // live to fade.
    blackScreen->GetNode()->SetActive(true);
    blackScreen->SetActive(true);
}

void UIController::OnBeforeStartGame() {
    SetShown(stop, false);
    SetBlockInput(false);
    CoverWithBlackScreen();
    UpdateSkinPt();
}

void UIController::UpdateSkinPt() {
    auto* points = SystemCore<PointData>();
    const std::string text = std::to_string(points ? points->current_point : 0);
    if (skinPtText_Normal) skinPtText_Normal->text = text;
    if (skinPtText_Boss) skinPtText_Boss->text = text;
}

void UIController::OnResumeCharSelect() {
    if (layerStage && layerStage->IsBossStage() && buttonContinueWaitInput)
        if (auto* animator = buttonContinueWaitInput->GetComponent<engine::Animator>())
            animator->Play("New State", 0, 1.0f);
    UpdateSkinPt();
}

// Three hints, one per screen shape: tall phones, 9:16 phones, tablets.
void UIController::SetActiveTutorial(bool active) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Width over height: 1080 x 2400 is 0.45 and takes tutorial2_1, 1080 x 1920 is 0.5625 and
    // takes tutorial, 1536 x 2048 is 0.75 and takes tutorial_ipad. A height of 0 falls back to
    // 9:16. Passing false hides all three, whatever the shape.
    const float r = h > 0 ? float(w) / float(h) : 0.5625f;
    const int shape = r < 0.53125f ? 0 : (r < 0.625f ? 1 : 2);
    SetShown(tutorial2_1, active && shape == 0);
    SetShown(tutorial, active && shape == 1);
    SetShown(tutorial_ipad, active && shape == 2);
}

// ============================================================================
// Win
// ============================================================================

void UIController::OnWin() {
    LayerStage& stage = *layerStage;
    auto* settings = SystemCore<SettingOnlineData>();
    auto* review = SystemCore<ReviewData>();
    // review_stage counts from 1 and the index from 0, so a setting of 5 matches index 4.
    if (settings && review && stage.CurrentStageIndex() + 1 == settings->Current().review_stage &&
        !review->is_reviewed) {
        // Saved before asking: whatever the answer, the player is asked once.
        review->Reviewed();
        AppReviewRequester::Insntace()->Request(false, false);
    }
    // Start state of the win panel, with no button showing. UpdateWinButtonTimer takes it from
    // here, and a watchedUpReward left true would keep it from bringing up any buttons.
    watchedUpReward = false;
    noUpCoinShowSecTimer = 0.0f;
    winButtonPattern = eWinButtonPattern::None;
    HideWinButtons();
    const bool bonus = stage.IsBossStage();
    SetShown(gunCount, !bonus);
    if (havingCoinText) {
        auto* points = SystemCore<PointData>();
        havingCoinText->text = std::to_string(points ? points->current_point : 0);
    }
    SetShown(perfectBonus, stage.IsPerfect());
    SetShown(resultPienKillCount, bonus);
    if (engine::Text* amp = BonusAmpText()) amp->text = BonusAmpLabel(stage.BonusAmp());
    // Nothing hangs on the end of this count-up: the buttons appear by the timer, even if the
    // numbers are still running.
    StartNoBonusCountUp([] {});
}

std::string UIController::BonusAmpLabel(float bonusAmp) {
    return "x" + std::to_string(StagePoints::RoundHalfEven(bonusAmp));
}

engine::Text* UIController::BonusAmpText() const {
    engine::Node* text = GetNode()->Find(kBonusAmpTextPath);
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

void UIController::StartNoBonusCountUp(std::function<void()> onFinish) {
    LayerStage& stage = *layerStage;
    if (SoundManager* sound = Sound()) sound->PlaySEBullet("jingle_oped");
    // Whole shots in a full supply: a MAXWater of 100 and 30 a shot give 3. A shot size of 0 gives
    // 0 instead of a division by zero.
    const int guns = stage.OnceShootWater() > 0 ? stage.MAXWater() / stage.OnceShootWater() : 0;
    if (stage.IsBossStage()) {
        if (!bonusStageCoinAnimation) return;
        bonusStageCoinAnimation->onEnd = std::move(onFinish);
        bonusStageCoinAnimation->StartAnimation(
            stage.SumPointNoBonusWithOutPerfect(), stage.StageDefaultPoint(), stage.AddPointCount(),
            stage.IsPerfect(), stage.SumPointNoBonus(), stage.PerfectPoint());
    } else if (normalStageCoinAnimation) {
        normalStageCoinAnimation->onEnd = std::move(onFinish);
        normalStageCoinAnimation->StartAnimation(stage.SumRemainWaterForPoint(), stage.MAXWater(),
                                                 guns, stage.SumPointNoBonus(),
                                                 stage.StageDefaultPoint());
    }
}

void UIController::StartBonusCountUp(std::function<void()> onFinish) {
    LayerStage& stage = *layerStage;
    const int guns = stage.OnceShootWater() > 0 ? stage.MAXWater() / stage.OnceShootWater() : 0;
    if (stage.IsBossStage()) {
        // The first count-up is ended before the second begins. A separate component counts the
        // boss stage's raise, while an ordinary stage reuses one component for both.
        if (bonusStageCoinAnimation) bonusStageCoinAnimation->StopAnimation();
        if (!bonusStageCoinUpAnimation) return;
        bonusStageCoinUpAnimation->onEnd = std::move(onFinish);
        bonusStageCoinUpAnimation->StartAnimation(stage.SumPointBonus(), stage.SumPointNoBonus(),
                                                  stage.IsPerfect(), stage.PerfectPointBonus(),
                                                  stage.PerfectPoint());
    } else if (normalStageCoinAnimation) {
        normalStageCoinAnimation->onEnd = std::move(onFinish);
        // With 0 water passed in, the gun counter goes from 0 to 0 while the points climb from the
        // unraised to the raised sum. The 0.1 second delay replaces the default 2, so with the
        // default needSec of 1 the run lasts 1.1 seconds rather than 3.
        normalStageCoinAnimation->StartAnimationWithDelay(
            0, stage.MAXWater(), guns, stage.SumPointBonus(), stage.SumPointNoBonus(), 0.1f);
    }
}

bool UIController::IsCoinUp() const {
    auto* settings = SystemCore<SettingOnlineData>();
    // Stage numbers in the settings start at 1, hence the + 1 here and in GetAdType. Without
    // settings or a stage no raise is offered.
    return settings && layerStage && settings->IsStageCoinUp(layerStage->CurrentStageIndex() + 1);
}

AD_TYPE UIController::GetAdType() const {
    auto* settings = SystemCore<SettingOnlineData>();
    return settings && layerStage ? settings->GetStageAdType(layerStage->CurrentStageIndex() + 1)
                                  : AD_TYPE::None;
}

// Each button is set to its final state, never hidden and shown again: the
// patterns are re-applied every tick, and hiding a button cancels a press on it.
void UIController::SetWinButtons(bool coinUp, bool next, bool noThanks, bool nextReward,
                                 bool noThanksReward) {
    SetShown(winCoinUpButton, coinUp);
    SetShown(winNextButton, next);
    SetShown(winNoUpCoinNextButton, noThanks);
    SetShown(winNextButton_Reward, nextReward);
    SetShown(winNoUpCoinNextButton_Reward, noThanksReward);
}

void UIController::HideWinButtons() {
    SetWinButtons(false, false, false, false, false);
}

void UIController::ShowDefaultWinButtons() {
    const bool coinUp = IsCoinUp();
    SetWinButtons(coinUp, !coinUp, false, false, false);
}

void UIController::ShowNotUpWinButtons() {
    // The offer stays, and a way to decline joins it. The _Reward variant stands in when leaving
    // the stage itself runs a rewarded ad, so the two NoThanks buttons are never up together.
    const bool reward = GetAdType() == AD_TYPE::Reword;
    SetWinButtons(true, false, !reward, false, reward);
}

void UIController::ShowUpWinButtons() {
    const bool reward = GetAdType() == AD_TYPE::Reword;
    SetWinButtons(false, !reward, false, reward, false);
}

void UIController::RevertWinButtons() {
    // winButtonPattern outlives HideWinButtons, which is what lets a flow hide the buttons for an
    // ad and get the same set back afterwards.
    switch (winButtonPattern) {
        case eWinButtonPattern::None:
            HideWinButtons();
            break;
        case eWinButtonPattern::Default:
            ShowDefaultWinButtons();
            break;
        case eWinButtonPattern::NotUp:
            ShowNotUpWinButtons();
            break;
        case eWinButtonPattern::UpExec:
            ShowUpWinButtons();
            break;
    }
}

void UIController::SetBlockInput(bool block) {
    if (auto* blocker = GlobalObject::Find<InputBlocker>("InputBlocker")) blocker->SetBlock(block);
}

void UIController::StopAllSE() {
    if (SoundManager* sound = Sound()) sound->StopAllSE();
}

void UIController::CoinUpAndGoNextStage() {
    // Despite the name the stage doesn't advance here. Once the ad pays, the raised sum is counted
    // up and UpExec then shows Next, whose press moves on.
    HideWinButtons();
    if (normalStageCoinAnimation) normalStageCoinAnimation->StopAnimation();
    if (bonusStageCoinAnimation) bonusStageCoinAnimation->StopAnimation();
    ShowRewardedAd(&UIController::RevertWinButtons, [](UIController& ui) {
        // Set before the count-up begins, because UpdateWinButtonTimer runs again once the ad is
        // over and could put the NotUp buttons back during the count.
        ui.watchedUpReward = true;
        engine::Handle<UIController> self(&ui);
        ui.StartBonusCountUp([self] {
            if (!self) return;
            self->winButtonPattern = eWinButtonPattern::UpExec;
            self->RevertWinButtons();
        });
    });
}

// A rewarded ad asked for from a result panel: input blocked and the sounds
// stopped while it runs; closed before it pays, or not shown at all, the
// panel's buttons come back; once it has paid, `onReward`.
void UIController::ShowRewardedAd(void (UIController::*revertButtons)(),
                                  std::function<void(UIController&)> onReward) {
    // Blocked before asking, since the callback lifts the block: were the callback to run inside
    // Show, blocking afterwards would leave input blocked.
    SetBlockInput(true);
    StopAllSE();
    engine::Handle<UIController> self(this);
    const bool asked = appAsyncAdRequester.Show(
        AD_TYPE::Reword, [self, revertButtons, onReward = std::move(onReward)](
                             Result result, const std::string&, const FailAction& fail) {
            if (!self) return;
            // SUCCESS means here that the ad ended without paying; REWORD is the paid result.
            // Anything else is a failure and goes to the handler that came with it, if there is
            // one.
            if (result == Result::SUCCESS || result == Result::SKIP) {
                ((*self).*revertButtons)();
            } else if (result == Result::REWORD) {
                onReward(*self);
            } else if (fail) {
                fail();
            }
            self->SetBlockInput(false);
        });
    if (!asked) {
        (this->*revertButtons)();
        SetBlockInput(false);
    }
}

void UIController::RunNextStageFinish(bool withBonus) {
    if (!layerStage) return;
    // IsCoinUp is asked even for Next, because that button also serves stages without a raise,
    // where the flag must end up false. Without withBonus the flag is left as it is. It is set
    // ahead of GoNextStageByWin, and the skin points are refreshed after it.
    if (withBonus) layerStage->PointBonusEnabled = IsCoinUp();
    layerStage->GoNextStageByWin();
    UpdateSkinPt();
}

void UIController::GoNextStageAd() {
    GoNextStage(true);
}

void UIController::GoNextStage() {
    GoNextStage(false);
}

void UIController::GoNextStage(bool withBonus) {
    HideWinButtons();
    // Stopping jumps the ordinary stage's counters to their targets and drops its onEnd, so a
    // pending callback can't bring buttons back behind the cover.
    if (normalStageCoinAnimation) normalStageCoinAnimation->StopAnimation();
    if (bonusStageCoinAnimation) bonusStageCoinAnimation->StopAnimation();
    if (bonusStageCoinUpAnimation) bonusStageCoinUpAnimation->StopAnimation();
    CoverWithBlackScreen();
    if (!layerStage) return;
    // Boss stages go on with no ad at all.
    if (layerStage->IsBossStage()) {
        RunNextStageFinish(withBonus);
        return;
    }
    const AD_TYPE type = GetAdType();
    // With AD_TYPE::None the request still goes through Show, so all ordinary stages share one
    // path; input just isn't blocked.
    if (type != AD_TYPE::None) SetBlockInput(true);
    StopAllSE();
    engine::Handle<UIController> self(this);
    const bool asked = appAsyncAdRequester.Show(
        type, [self, type, withBonus](Result result, const std::string&, const FailAction& fail) {
            if (!self) return;
            // The same SUCCESS means two things: for a rewarded ad it is a close without pay and
            // keeps the player on the panel, for the other types it is the normal end and moves
            // the stage on.
            if (type == AD_TYPE::Reword) {
                if (result == Result::SUCCESS || result == Result::SKIP) {
                    // Closed unrewarded: back to the panel, from under the cover.
                    if (self->blackScreen) self->blackScreen->SetActiveSoon(false);
                    if (self->layerStage && self->layerStage->IsWin)
                        self->RevertWinButtons();
                    else
                        self->RevertLoseButtons();
                } else if (result == Result::REWORD) {
                    self->RunNextStageFinish(withBonus);
                } else if (fail) {
                    fail();
                }
            } else if (result == Result::SUCCESS || result == Result::REWORD) {
                self->RunNextStageFinish(withBonus);
            } else if (fail) {
                fail();
            }
            self->SetBlockInput(false);
        });
    if (!asked) {
        // Nothing was started, so the cover, the hidden buttons and the block set above are undone
        // here.
        if (blackScreen) blackScreen->SetActiveSoon(false);
        RevertWinButtons();
        SetBlockInput(false);
    }
}

// ============================================================================
// Lose and pause
// ============================================================================

void UIController::AutoChangeLoseButtons() {
    // A LoseCount equal to skipShowCountMax already brings the skip offer.
    if (layerStage && float(layerStage->LoseCount) >= skipShowCountMax)
        ShowSkipLoseButtons();
    else
        ShowDefaultLoseButtons();
}

void UIController::HideLoseButtons() {
    SetShown(loseRetryButton, false);
    SetShown(loseTopButton, false);
    SetShown(loseSkipNextButton, false);
}

void UIController::ShowDefaultLoseButtons() {
    // The pattern is kept for RevertLoseButtons, which restores this set after SkipStage has
    // hidden the buttons and its ad hasn't paid.
    loseButtonPattern = eLoseButtonPattern::Default;
    SetShown(loseRetryButton, true);
    SetShown(loseTopButton, false);
    SetShown(loseSkipNextButton, false);
}

void UIController::ShowSkipLoseButtons() {
    loseButtonPattern = eLoseButtonPattern::Skip;
    SetShown(loseRetryButton, true);
    SetShown(loseTopButton, false);
    SetShown(loseSkipNextButton, true);
}

void UIController::RevertLoseButtons() {
    if (loseButtonPattern == eLoseButtonPattern::Skip)
        ShowSkipLoseButtons();
    else
        ShowDefaultLoseButtons();
}

void UIController::RetryStage() {
    if (layerStage) layerStage->ResetStage();
}

void UIController::SkipStage() {
    HideLoseButtons();
    ShowRewardedAd(&UIController::RevertLoseButtons, [](UIController& ui) {
        if (ui.layerStage) ui.layerStage->GoNextStageByLose();
    });
}

void UIController::StopStage() {
    SetShown(stop, true);
    if (layerStage) layerStage->StopStage();
}

void UIController::ResetStage() {
    SetShown(stop, false);
    if (layerStage) layerStage->ResetStageWithLoseCountUp();
}

void UIController::GoTop() {
    SetShown(stop, false);
    if (layerStage) layerStage->GoTop();
}

void UIController::CharSelect() {
    if (layerStage) layerStage->RequestCharSelect();
}

void UIController::OnButtonContinueWaitInput() {
    if (!layerStage || layerStage->CurrentState() != S::WaitStartInput) return;
    layerStage->ContinueWaitInput();
    // Hidden at once; Step sets it again from the state on the next frame.
    SetShown(buttonContinueWaitInput, false);
}

// ============================================================================
// What the report reads
// ============================================================================

engine::Node* UIController::ShownPanel() const {
    // Result panels come before the pause panel, so one panel is reported even if several are up.
    if (Shown(clear)) return clear.Get();
    if (Shown(lose)) return lose.Get();
    if (Shown(stop)) return stop.Get();
    return nullptr;
}

const char* UIController::ShownPanelName() const {
    engine::Node* panel = ShownPanel();
    if (!panel) return "none";
    if (panel == clear.Get()) return "win";
    if (panel == lose.Get()) return "lose";
    return "pause";
}

std::vector<std::string> UIController::ClickableButtons() const {
    std::vector<std::string> names;
    engine::Node* panel = ShownPanel();
    auto* events = engine::EventSystem::Current();
    if (!panel || !events || engine::Input::Captured()) return names;
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (!node->ActiveInHierarchy()) return;
        auto* button = node->GetComponent<engine::Button>();
        auto* rect = node->GetComponent<engine::RectTransform>();
        // A button counts if the event system finds that same button at its centre, so one covered
        // by another control is left out.
        if (button && rect && button->IsInteractable() &&
            events->SelectableAt(rect->ScreenRect().Center()) == button)
            names.push_back(node->Name());
        for (int i = 0; i < node->ChildCount(); ++i) visit(node->GetChild(i));
    };
    visit(panel);
    return names;
}

int UIController::PointsShown() const {
    if (!Shown(clear) || !layerStage) return 0;
    if (layerStage->IsBossStage()) {
        // Boss stages have two counters. The coin-up one is read while it runs, and after that as
        // long as watchedUpReward is set; ordinary stages count both sums on the same text.
        if (bonusStageCoinUpAnimation && bonusStageCoinUpAnimation->coinText &&
            (bonusStageCoinUpAnimation->enableAnimation || watchedUpReward))
            return bonusStageCoinUpAnimation->coinText->CurrentValue();
        return bonusStageCoinAnimation && bonusStageCoinAnimation->coinText
                   ? bonusStageCoinAnimation->coinText->CurrentValue()
                   : 0;
    }
    return normalStageCoinAnimation && normalStageCoinAnimation->coinText
               ? normalStageCoinAnimation->coinText->CurrentValue()
               : 0;
}

}  // namespace game
