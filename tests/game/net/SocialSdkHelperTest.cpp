// The social SDK wrapper: initialisation completes on a later main-thread
// frame; there is no login on this platform, so Login does nothing.
#include "game/net/SocialSdkHelper.h"

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/platform/social/SocialSdk.h"

namespace {

TEST(SocialSdkHelperTest, InitCompletesNextFrameAndLoginStaysQuiet) {
    engine::MainThread::Clear();
    engine::SocialSdk::Reset();
    game::SocialSdkHelper::Init();
    EXPECT_FALSE(engine::SocialSdk::IsInitialized());
    engine::MainThread::RunPending();
    EXPECT_TRUE(engine::SocialSdk::IsInitialized());
    EXPECT_FALSE(engine::SocialSdk::IsLoggedIn());
    game::SocialSdkHelper::Login();  // nobody is logged in: no request
    engine::SocialSdk::Reset();
    engine::MainThread::RunPending();
    EXPECT_FALSE(engine::SocialSdk::IsInitialized());
}

}  // namespace
