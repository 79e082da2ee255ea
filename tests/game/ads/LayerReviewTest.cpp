// The review question layer: yes runs the action once, no and back run nothing.
#include "game/ads/LayerReview.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using game::LayerReview;

namespace {

// Tests the review question layer by pressing its buttons directly and by feeding a back key
// through the scene. The node starts inactive, and Ask() shows it with an action that counts how
// often it runs.
struct ReviewWorld {
    engine::Scene scene{"review-layer"};
    engine::Node* node = scene.CreateRoot("LayerReview");
    LayerReview* layer = node->AddComponent<LayerReview>();
    int opened = 0;
    ReviewWorld() {
        engine::Input::Reset();
        node->SetActive(false);
    }
    void Ask() {
        layer->ShowReviewConfirm([this] { ++opened; });
    }
};

TEST(LayerReviewTest, YesRunsTheActionOnceEvenWhenPressedTwice) {
    ReviewWorld w;
    w.Ask();
    EXPECT_TRUE(w.node->ActiveSelf());
    w.layer->OnPressContinue();
    // The first press already used up the action, so this one finds nothing to run.
    w.layer->OnPressContinue();
    EXPECT_EQ(w.opened, 1);
    EXPECT_FALSE(w.node->ActiveSelf());
}

TEST(LayerReviewTest, NoAndTheBackKeyCloseWithoutOpeningAndALaterAskWorks) {
    ReviewWorld w;
    w.Ask();
    w.layer->OnPressCancel();
    EXPECT_FALSE(w.node->ActiveSelf());
    // Cancelling drops the stored action as well as hiding the layer.
    EXPECT_FALSE(w.layer->onConfirm);

    w.Ask();
    // The back press is fed between BeginFrame() and the scene update, so the layer sees it in
    // that update.
    engine::Input::BeginFrame();
    engine::Input::FeedBack();
    w.scene.Update();
    EXPECT_FALSE(w.node->ActiveSelf());
    EXPECT_EQ(w.opened, 0);

    w.Ask();
    w.layer->OnPressContinue();
    EXPECT_EQ(w.opened, 1);
}

}  // namespace
