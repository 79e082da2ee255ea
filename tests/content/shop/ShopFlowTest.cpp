// The skin shop, the reveal and the flow between them, over the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/shop/ShopApp.h"
#include "engine/core/Log.h"
#include "game/frame/InputBlocker.h"
#include "game/stage/LayerStage.h"
#include "game/stage/StageSwitcher.h"
#include "game/ui/charselect/CharSelectButton.h"

namespace {

using game::LayerCharGet;
using shoptest::ShopApp;

// The key in a fresh player's skin list. In the saved list the first field is the skin being worn
// and the owned skins follow, so a new player who buys the lemon skin has kStart twice and then
// kLemon.
constexpr const char* kStart = "i9FsKAyQ";
constexpr const char* kLemon = "Rk3vT8pW";  // on sale at 500, char_lemon
constexpr const char* kMint = "mQ7zX2bN";   // on sale at 500, char_mint

// Looks the skin up in the running game's list, so Boot has to come first. The result is
// dereferenced unchecked: the key must be one the list knows.
const game::CharList::CHAR_INFO& Info(const char* key) {
    return *game::SystemCore<game::CharList>()->FindCharInfo(key);
}

// A skin drawn twice stands in the owned list twice, so the tests count copies instead of asking
// whether the skin is there.
int Count(const std::vector<std::string>& keys, const std::string& key) {
    return int(std::count(keys.begin(), keys.end(), key));
}

class ShopFlowTest : public ShopApp {};

TEST_F(ShopFlowTest, PointsExactlyThePriceBuyTheSkinLeavingZeroAndItsRevealReturnsToTheShopTab) {
    Boot("buy", 500, "");
    OpenFromTitle();
    ASSERT_TRUE(ShopOpen());
    EXPECT_TRUE(Shop()->IsNormalMode());

    // Selecting a skin on sale only opens a popup; the points go in BuyChar. With 500 points
    // against a price of 500 it must be the confirm popup, which pins the comparison as inclusive.
    Shop()->OnSelectCallbackLock(Info(kLemon));
    ASSERT_TRUE(Shop()->IsBuyConfirmShown());
    EXPECT_FALSE(Shop()->IsNotEnoughShown());
    Shop()->BuyChar();
    EXPECT_EQ(Points()->current_point, 0);
    EXPECT_EQ(StoredPoints(), 0);
    // Buying appends the skin to the owned ones and leaves the first field alone: the new skin is
    // not worn yet.
    EXPECT_EQ(StoredSkins(), std::string(kStart) + "," + kStart + "," + kLemon);

    // The bought skin is revealed, then the shop comes back on its normal tab.
    EXPECT_FALSE(ShopOpen());
    ASSERT_TRUE(RevealOpen());
    EXPECT_EQ(Reveal()->uniq_key, kLemon);
    EXPECT_TRUE(Reveal()->onlyAnimMode);
    Frames(2);
    EXPECT_TRUE(Shown("App/LayerCharGet/Studio/CharPos/Root"));
    // The operation is called directly after two frames, so this path doesn't depend on the
    // reveal's buttons having appeared.
    Reveal()->OnButtonNext();
    EXPECT_FALSE(RevealOpen());
    EXPECT_TRUE(ShopOpen());
    EXPECT_TRUE(Shop()->IsNormalMode());

    // A second try at the same skin, or one the points no longer pay, charges nothing.
    Shop()->OnSelectCallbackLock(Info(kMint));
    // 0 points are left against a price of 500, so selecting leads to the other popup and BuyChar
    // is never reached.
    EXPECT_TRUE(Shop()->IsNotEnoughShown());
    EXPECT_FALSE(Shop()->IsBuyConfirmShown());
    EXPECT_EQ(Points()->current_point, 0);
}

TEST_F(ShopFlowTest, ADrawChargesTheDrawPriceOnceAndADuplicateIsAddedAgain) {
    Boot("draw", 2500, "");
    // This changes the weights in the running game's settings, so it must come after Boot and
    // before the draw.
    OnlyDraw(kLemon);
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    ASSERT_TRUE(Shown("App/LayerCharSelect/Canvas/Size/Window/Body/ButtonGacha"));

    Shop()->OpenGacha();
    ASSERT_TRUE(Shop()->IsGachaConfirmShown());
    Shop()->ExecGacha();
    // A draw costs 1000: 2500 becomes 1500 here, and the second draw below leaves 500. Memory and
    // file are both checked, as the charge must be saved at once.
    EXPECT_EQ(Points()->current_point, 1500);
    EXPECT_EQ(StoredPoints(), 1500);
    ASSERT_TRUE(RevealOpen());
    EXPECT_EQ(Reveal()->uniq_key, kLemon);
    EXPECT_FALSE(Reveal()->b_duplicate);
    WaitForRevealButtons();
    EXPECT_TRUE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonChangeNow"));
    EXPECT_FALSE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonRetry"));
    EXPECT_EQ(Points()->current_point, 1500);  // once, however long the reveal runs

    // Back to the special tab; the same skin again is a duplicate, owned twice.
    Reveal()->OnButtonNext();
    // The reveal returns to the tab it was opened from: special after a draw, normal after a
    // purchase.
    ASSERT_TRUE(ShopOpen());
    EXPECT_FALSE(Shop()->IsNormalMode());
    Shop()->OpenGacha();
    Shop()->ExecGacha();
    EXPECT_EQ(Points()->current_point, 500);
    EXPECT_TRUE(Reveal()->b_duplicate);
    EXPECT_EQ(Count(Chars()->user_data, kLemon), 2);
    EXPECT_EQ(StoredSkins(), std::string(kStart) + "," + kStart + "," + kLemon + "," + kLemon);
    WaitForRevealButtons();
    // A duplicate swaps the buttons: retry and its own next button take the place of wear-now and
    // the plain next.
    EXPECT_TRUE(Shown("App/LayerCharGet/Canvas/Size/Duplicate"));
    EXPECT_FALSE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonChangeNow"));
    EXPECT_TRUE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonRetry"));
    EXPECT_TRUE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonNoRetryNext"));
    EXPECT_FALSE(Shown("App/LayerCharGet/Canvas/Size/Next/ButtonNext"));
}

TEST_F(ShopFlowTest, ARewardedRetryDrawsAgainForFree) {
    // One lemon is owned at boot, so the paid draw is already a duplicate and makes two copies. It
    // also uses up all 1000 points, so a third copy can only come from a free draw.
    Boot("retry", 1000, std::string(kStart) + "," + kStart + "," + kLemon);
    OnlyDraw(kLemon);
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    Shop()->OpenGacha();
    Shop()->ExecGacha();
    ASSERT_TRUE(Reveal()->b_duplicate);
    ASSERT_EQ(Points()->current_point, 0);
    WaitForRevealButtons();

    Reveal()->OnButtonRetry();
    auto* blocker = game::GlobalObject::Find<game::InputBlocker>("InputBlocker");
    EXPECT_TRUE(blocker->IsBlock());
    // The back key waits while the ad runs.
    Back();
    EXPECT_TRUE(RevealOpen());
    // The rewarded ad plays to its end (load, countdown, close), then the draw is redone.
    for (int i = 0; i < 900 && Count(Chars()->user_data, kLemon) < 3; ++i) Frames(1);
    // The loop above stops in the frame the third copy arrives, or gives up after 900 frames, in
    // which case this check fails.
    EXPECT_EQ(Count(Chars()->user_data, kLemon), 3);
    EXPECT_EQ(Points()->current_point, 0);
    EXPECT_EQ(StoredPoints(), 0);
    EXPECT_FALSE(blocker->IsBlock());
    EXPECT_TRUE(RevealOpen());
    EXPECT_FALSE(ShopOpen());
    // The redrawn skin gets a reveal of its own from the start, so the state has left END although
    // the layer stayed open.
    EXPECT_NE(Reveal()->CurrentState(), int(LayerCharGet::STATE::END));
}

TEST_F(ShopFlowTest, WearNowSavesAtOnceAndTheNextStageWearsTheSkin) {
    Boot("wear", 1000, "");
    OnlyDraw(kMint);
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    Shop()->OpenGacha();
    Shop()->ExecGacha();
    WaitForRevealButtons();
    Reveal()->OnButtonChangeNow();
    EXPECT_EQ(Chars()->GetCurrent(), kMint);
    // Wearing rewrites only the first field, from kStart to kMint; the owned skins after it keep
    // their order.
    EXPECT_EQ(StoredSkins(), std::string(kMint) + "," + kStart + "," + kMint);
    EXPECT_TRUE(ShopOpen());

    Shop()->OnButtonClose();
    EXPECT_FALSE(ShopOpen());
    // The title needs frames to get back to waiting for input before it is tapped.
    Frames(2);
    ASSERT_TRUE(TitleWaiting());
    Title()->CallbackTitleUI("TapStart");
    Frames(3);
    auto* stage = Find("App/LayerStage")->GetComponent<game::LayerStage>();
    ASSERT_TRUE(Shown("App/LayerStage"));
    ASSERT_NE(stage->stageSwitcher->player.Get(), nullptr);
    // The player's node carries the character's name, not the skin's key.
    EXPECT_EQ(stage->stageSwitcher->player->Name(), "char_mint");
}

TEST_F(ShopFlowTest, FromAStageBeforeTheFirstShotWearingAnOwnedSkinResumesTheStageInIt) {
    Boot("stage", 0, std::string(kStart) + "," + kStart + "," + kLemon);
    Title()->CallbackTitleUI("TapStart");
    auto* stage = Find("App/LayerStage")->GetComponent<game::LayerStage>();
    using State = game::LayerStage::eState;
    // Runs through the stage's opening, for at most 600 frames; the assertion after it catches a
    // stage that never gets to Game.
    for (int i = 0; i < 600 && stage->CurrentState() != State::Game; ++i) Frames(1);
    ASSERT_EQ(stage->CurrentState(), State::Game);  // no shot fired yet
    EXPECT_EQ(stage->stageSwitcher->player->Name(), "char_splash");

    stage->RequestCharSelect();
    EXPECT_EQ(stage->CurrentState(), State::CharSelect);
    EXPECT_FALSE(Shown("App/LayerStage"));
    ASSERT_TRUE(ShopOpen());
    Frames(1);
    // For an owned skin this callback wears it and closes the shop in one call. No frame runs
    // before the checks, so the stage must be back in Game with the new player by the time it
    // returns.
    Shop()->OnSelectCallback(Info(kLemon));
    EXPECT_FALSE(ShopOpen());
    EXPECT_TRUE(Shown("App/LayerStage"));
    EXPECT_EQ(stage->CurrentState(), State::Game);
    EXPECT_EQ(stage->stageSwitcher->player->Name(), "char_lemon");
    EXPECT_EQ(StoredSkins(), std::string(kLemon) + "," + kStart + "," + kLemon);
}

TEST_F(ShopFlowTest, TheBackKeyClosesTheTopmostPopupFirstThenTheShop) {
    Boot("back", 1200, "");
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    Shop()->OpenGacha();
    // The price of 5000 is made up for this call: the real 500 would be covered by the 1200 points
    // and open the confirm popup instead.
    Shop()->OpenBuyChar({kLemon, 5000});  // over it, the not-enough popup
    ASSERT_TRUE(Shop()->IsGachaConfirmShown());
    ASSERT_TRUE(Shop()->IsNotEnoughShown());

    // Each Back is one key press and one frame, and may close one thing only: the not-enough
    // popup, then the draw's confirm popup, then the shop.
    Back();
    EXPECT_FALSE(Shop()->IsNotEnoughShown());
    EXPECT_TRUE(Shop()->IsGachaConfirmShown());
    Back();
    EXPECT_FALSE(Shop()->IsGachaConfirmShown());
    EXPECT_TRUE(ShopOpen());
    Back();
    EXPECT_FALSE(ShopOpen());
    Frames(2);
    EXPECT_TRUE(TitleWaiting());
    EXPECT_EQ(Points()->current_point, 1200);
}

TEST_F(ShopFlowTest, InTheRevealTheBackKeyIsTheNextButtonUnlessInputIsBlocked) {
    Boot("reveal-back", 1000, "");
    OnlyDraw(kLemon);
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    Shop()->OpenGacha();
    Shop()->ExecGacha();
    Frames(5);  // long before the buttons
    auto* blocker = game::GlobalObject::Find<game::InputBlocker>("InputBlocker");
    // The same key press is tried twice, blocked and unblocked, so the blocker alone accounts for
    // the difference.
    blocker->SetBlock(true);
    Back();
    EXPECT_TRUE(RevealOpen());
    blocker->SetBlock(false);
    Back();
    EXPECT_FALSE(RevealOpen());
    EXPECT_TRUE(ShopOpen());
    EXPECT_FALSE(Shop()->IsNormalMode());
}

// The title's points button, with enough points for a draw and every skin on
// sale owned: it pulses exactly while a draw skin is missing.
TEST_F(ShopFlowTest, OnceEveryDrawSkinIsOwnedTheDrawHidesAndTheShopButtonStopsPulsing) {
    struct Case {
        const char* name;
        bool ghostOwned;  // the last draw skin, a phase-1 one
        bool drawShown;
    };
    for (const Case& c : {Case{"one-missing", false, true}, Case{"all-owned", true, false}}) {
        SCOPED_TRACE(c.name);
        // The worn skin comes first, then the owned ones, starting with the same key; the loop
        // adds the twelve others that both cases own.
        std::string skins = std::string(kStart) + "," + kStart;
        for (const char* key :
             {"Rk3vT8pW", "mQ7zX2bN", "Hc5dL9sE", "y2WgP6kJ", "Tn8fV4qA", "bZ1xM7cR", "Ue6hK3wY",
              "p4SjN9tG", "Lw2qB8eD", "x7AvC5mH", "Fg9rE1uZ", "k3PyQ6nV"})
            skins += std::string(",") + key;
        if (c.ghostOwned) skins += ",Ds4tW0jX";
        Boot(c.name, 5000, skins);
        auto* button = Find("App/LayerTitle/TitleUI/Canvas/Size/ButtonPoint")
                           ->GetComponent<game::CharSelectButton>();
        EXPECT_EQ(button->CanBuyShown(), c.drawShown);
        EXPECT_EQ(Shown("App/LayerTitle/TitleUI/Canvas/Size/ButtonPoint/Size/Badge"), c.drawShown);
        // A points text that is no number keeps the state.
        button->ptText->text = "…";
        // The button gets a frame to react to the unreadable text before its state is compared.
        Frames(1);
        EXPECT_EQ(button->CanBuyShown(), c.drawShown);

        OpenFromTitle();
        Shop()->OnButtonSpecial();
        EXPECT_EQ(Shown("App/LayerCharSelect/Canvas/Size/Window/Body/ButtonGacha"), c.drawShown);
        // Each case boots a game of its own, so this one is finished and destroyed before the next
        // Boot. The empty pointer also makes the fixture's own TearDown after the last case do
        // nothing.
        TearDown();
        app.reset();
    }
}

TEST_F(ShopFlowTest, ADrawWithNothingOfPositiveWeightHidesTheDrawAndChargesNothing) {
    Boot("no-weight", 3000, "");
    // Only the starting skin is owned here, and the 50 on the phase-1 entries must not make a draw
    // possible. With 3000 points the price is not what hides the button.
    for (auto& g : Settings().gacha) g.weight = g.phase == 0 ? 0 : 50;  // only phase 1 weighs
    OpenFromTitle();
    Shop()->OnButtonSpecial();
    EXPECT_FALSE(Shown("App/LayerCharSelect/Canvas/Size/Window/Body/ButtonGacha"));
    // Even confirmed, the draw gives nothing and costs nothing.
    Shop()->callback_gacha();
    EXPECT_EQ(Points()->current_point, 3000);
    EXPECT_FALSE(RevealOpen());
    EXPECT_TRUE(ShopOpen());
    // The owned list is compared as a whole, so a skin added without a charge would fail too.
    EXPECT_EQ(Chars()->user_data, game::CharList::StartingState());
}

// The skin file cannot be replaced (a folder stands in its place): neither a
// purchase nor a draw takes points for a skin that is not saved.
TEST_F(ShopFlowTest, AFailingOwnedListWriteChargesNothing) {
    Boot("unwritable", 3000, "");
    // Made after Boot, so the game starts normally and only the later saves run into the folder.
    std::filesystem::create_directory(data + "/vxcpuz");
    OnlyDraw(kLemon);
    OpenFromTitle();
    // Counting restarts here, so the error check at the end covers just the purchase and the draw.
    engine::Log::ResetCounts();

    Shop()->OnSelectCallbackLock(Info(kMint));
    Shop()->BuyChar();
    // The points must be unchanged in memory and on disk, and the skin must not be left in the
    // in-memory list after its save failed.
    EXPECT_EQ(Points()->current_point, 3000);
    EXPECT_EQ(StoredPoints(), 3000);
    EXPECT_FALSE(Chars()->CheckUserChar(kMint));
    EXPECT_FALSE(RevealOpen());
    EXPECT_FALSE(Shop()->IsBuyConfirmShown());

    Shop()->OnButtonSpecial();
    Shop()->OpenGacha();
    Shop()->ExecGacha();
    EXPECT_EQ(Points()->current_point, 3000);
    EXPECT_EQ(StoredPoints(), 3000);
    EXPECT_FALSE(Chars()->CheckUserChar(kLemon));
    EXPECT_FALSE(RevealOpen());
    EXPECT_TRUE(ShopOpen());
    // At least one error for each of the two refused saves; more lines are allowed.
    EXPECT_GE(engine::Log::ErrorCount(), 2);
}

}  // namespace
