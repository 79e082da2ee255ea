#pragma once
// UIController: the stage's interface, on the node "UIController" under the
// stage layer. It keeps the HUD in step with the stage loop on every physics
// tick and runs the result panels:
//   - the win panel: the count-up of the pay-out, then its buttons in timed
//     patterns (a coin-up through a rewarded ad first, a way on without it
//     after 5 s), leading to the next stage with or without the bonus;
//   - the lose panel: retry, and from the fifth loss of a stage a skip
//     through a rewarded ad;
//   - the pause panel: restart (counted as a loss) or back to the title.
// Between stages it shows the ad the settings schedule, during play an
// interstitial once the player has been idle too long, and on the win of the
// settings' review stage the one-time review prompt. Every ad goes through
// its one AppAsyncAdRequester, advanced from this component's frame tick.
//
// Win button patterns (a button not named is hidden):
//   Default  coin-up offered: CoinUpAndNextButton; else NextButton
//   NotUp    CoinUpAndNextButton and NoThanksButton (NoThanksButton_Reward
//            when the next-stage ad is a rewarded one)
//   UpExec   after a paid coin-up: NextButton (NextButton_Reward when the
//            next-stage ad is a rewarded one)
// The bonus is paid only through GoNextStageAd: the next buttons call it, the
// no-thanks buttons call GoNextStage.
//
// Index
//   - wiring: Awake (hooks into the stage), Init (buttons by name)
//   - per frame (Step): the requester, the start button, the back key
//   - per physics tick (FixedUpdate): HUD, panels, the win timer, the idle ad
//   - win: OnWin, the count-ups, the patterns, the coin-up, the next stage
//   - lose and pause operations
//   - what the report reads
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AppAsyncAdRequester.h"
#include "game/frame/GameBlackScreen.h"
#include "game/frame/SimpleUIBase.h"
#include "game/gun/WatergunList.h"
#include "game/stage/FireHpUI.h"
#include "game/stage/PienCount.h"
#include "game/stage/StageNameUI.h"
#include "game/ui/BonusStageCoinAnimation.h"
#include "game/ui/BonusStageCoinUpAnimation.h"
#include "game/ui/NormalStageCoinAnimation.h"

namespace game {

class LayerStage;

class UIController : public SimpleUIBase {
  public:
    enum class eWinButtonPattern { None = 0, Default = 1, NotUp = 2, UpExec = 3 };
    enum class eLoseButtonPattern { Default = 0, Skip = 1 };
    static const char* PatternName(eWinButtonPattern pattern);
    static const char* PatternName(eLoseButtonPattern pattern);

    // Paths of the panels' buttons under their panel.
    static constexpr const char* kWinCoinUpButton = "Button/CoinUpAndNextButton";
    static constexpr const char* kWinNextButton = "Button/NextButton";
    static constexpr const char* kWinNoThanksButton = "Button/NoThanksButton";
    static constexpr const char* kWinNextButtonReward = "Button/NextButton_Reward";
    static constexpr const char* kWinNoThanksButtonReward = "Button/NoThanksButton_Reward";
    static constexpr const char* kLoseRetryButton = "Button/ButtonRetry";
    static constexpr const char* kLoseTopButton = "Button/ButtonReturnTop";
    static constexpr const char* kLoseSkipButton = "Button/ButtonReturnSkip";
    // The multiplier on the coin-up button, under this component's node.
    static constexpr const char* kBonusAmpTextPath =
        "FrontScreen/Canvas/GameObject/GameEndWin/Button/CoinUpAndNextButton/Text";
    // The pause panel's buttons and the HUD's pause button, by node name.
    static constexpr const char* kPauseButton = "ButtonStop";
    static constexpr const char* kRestartButton = "ButtonRestart";
    static constexpr const char* kTitleButton = "ButtonTitle";

    void Awake() override;
    void Init() override;
    void Step() override;
    void FixedUpdate() override;

    // ---- called by the stage and the opening --------------------------------------
    void OnBeforeStartGame();
    void UpdateSkinPt();
    void OnResumeCharSelect();
    void SetActiveTutorial(bool active);
    void OnLose() { AutoChangeLoseButtons(); }
    bool IsAnyAdWaiting() const { return appAsyncAdRequester.IsShowing(); }

    // ---- button operations --------------------------------------------------------
    void CoinUpAndGoNextStage();
    void GoNextStageAd();
    void GoNextStage();
    void RetryStage();
    void SkipStage();
    void StopStage();
    void ResetStage();
    void GoTop();
    void CharSelect();
    void OnButtonContinueWaitInput();

    // ---- patterns -----------------------------------------------------------------
    void ShowDefaultWinButtons();
    void ShowNotUpWinButtons();
    void ShowUpWinButtons();
    void HideWinButtons();
    void RevertWinButtons();
    void AutoChangeLoseButtons();
    void ShowDefaultLoseButtons();
    void ShowSkipLoseButtons();
    void HideLoseButtons();
    void RevertLoseButtons();
    bool IsCoinUp() const;
    AD_TYPE GetAdType() const;
    void StopAllSE();

    // The bonus stage's countdown for `remainSec` seconds left: whole seconds,
    // a '"' and the hundredths, both truncated ("1\"50"); "0\"00" from 0 down.
    static std::string BonusRemainTimerText(float remainSec);
    // The coin-up button's text for the multiplier: "x10".
    static std::string BonusAmpLabel(float bonusAmp);

    // ---- what the report reads ----------------------------------------------------
    // "win", "lose", "pause" or "none": the panel in front now.
    const char* ShownPanelName() const;
    // The shown panel's buttons a press would reach now (shown, interactable,
    // front-most at their centre, no full-screen ad over them).
    std::vector<std::string> ClickableButtons() const;
    // The points the win panel's counter shows now (0 without the win panel).
    int PointsShown() const;
    eWinButtonPattern WinPattern() const { return winButtonPattern; }
    eLoseButtonPattern LosePattern() const { return loseButtonPattern; }

    // ---- scene links ----------------------------------------------------------------
    engine::Handle<engine::Node> resultInputBlocker;
    engine::Handle<engine::Node> clear;
    engine::Handle<engine::Node> lose;
    engine::Handle<engine::Node> stop;
    engine::Handle<engine::Node> tutorial;
    engine::Handle<engine::Node> tutorial2_1;
    engine::Handle<engine::Node> tutorial_ipad;
    engine::Handle<LayerStage> layerStage;
    engine::Handle<WatergunList> watergunList;
    engine::Handle<NormalStageCoinAnimation> normalStageCoinAnimation;
    engine::Handle<BonusStageCoinAnimation> bonusStageCoinAnimation;
    engine::Handle<BonusStageCoinUpAnimation> bonusStageCoinUpAnimation;
    engine::Handle<PienCount> pienCount;
    engine::Handle<engine::Node> resultPienKillCount;
    engine::Handle<engine::Node> bonusMessage;
    engine::Handle<engine::Node> tapToStart;
    engine::Handle<engine::Text> bonusRemainTimerText;
    // What shows and hides with the countdown (its pill); the label's own node when unset.
    engine::Handle<engine::Node> bonusRemainTimer;
    engine::Handle<StageNameUI> stageNameUI;
    engine::Handle<FireHpUI> fireHpUI;
    engine::Handle<engine::Text> havingCoinText;
    engine::Handle<engine::Node> perfectBonus;
    engine::Handle<engine::Node> buttonContinueWaitInput;
    engine::Handle<GameBlackScreen> blackScreen;
    engine::Handle<engine::Node> normalSkinButton;
    engine::Handle<engine::Node> pauseButton;
    engine::Handle<engine::Text> skinPtText_Normal;
    engine::Handle<engine::Text> skinPtText_Boss;

    // Found under the panels when the component wakes.
    engine::Handle<engine::Node> gunCount;
    engine::Handle<engine::Node> winCoinUpButton;
    engine::Handle<engine::Node> winNextButton;
    engine::Handle<engine::Node> winNoUpCoinNextButton;
    engine::Handle<engine::Node> winNextButton_Reward;
    engine::Handle<engine::Node> winNoUpCoinNextButton_Reward;
    engine::Handle<engine::Node> loseRetryButton;
    engine::Handle<engine::Node> loseTopButton;
    engine::Handle<engine::Node> loseSkipNextButton;

    // ---- tuning and state -------------------------------------------------------------
    float noUpCoinShowSecTimer = 0.0f;
    float defaultShowSecMax = 1.0f;
    float noUpCoinShowSecMax = 5.0f;
    float skipShowCountMax = 5.0f;
    bool watchedUpReward = false;
    AppAsyncAdRequester appAsyncAdRequester;
    eWinButtonPattern winButtonPattern = eWinButtonPattern::None;
    eLoseButtonPattern loseButtonPattern = eLoseButtonPattern::Default;
    float autoInterstitialSec = 0.0f;
    // game_timeout_ad_sec of the settings.
    float autoInterstitialNeedSec() const;

  private:
    void OnWin();
    void StartNoBonusCountUp(std::function<void()> onFinish);
    void StartBonusCountUp(std::function<void()> onFinish);
    void UpdateIdleInterstitial(float dt);
    void UpdateWinButtonTimer(float dt);
    void HandleBackKey();
    void SetWinButtons(bool coinUp, bool next, bool noThanks, bool nextReward, bool noThanksReward);
    // The two next-stage buttons: with the bonus (GoNextStageAd) or without.
    void GoNextStage(bool withBonus);
    void RunNextStageFinish(bool withBonus);
    void CoverWithBlackScreen();
    void SetBlockInput(bool block);
    void ShowRewardedAd(void (UIController::*revertButtons)(),
                        std::function<void(UIController&)> onReward);
    engine::Text* BonusAmpText() const;
    engine::Node* ShownPanel() const;
};

}  // namespace game
