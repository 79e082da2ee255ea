// The game's generated sounds: every name the game plays is on the player
// that plays it, and every clip is real sound of a sensible length.
#include "game/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace game;

namespace {

// An entry counts only when it has both the name and a clip. One with the right name but no clip
// is passed over and the search goes on, so a later entry of that name can still match.
bool Has(const std::vector<SeInfo>& list, const std::string& name) {
    for (const SeInfo& info : list)
        if (info.name == name && info.clip) return true;
    return false;
}

}  // namespace

TEST(SoundManagerBankTest, EveryNameTheGamePlaysIsOnItsPlayer) {
    const auto general = SoundBank::GeneralList();
    for (const char* name :
         {"se_key", "se_start", "discover", "se_whistle", "se_sword", "se_explose", "se_warning",
          "se_water_drown", "damage7", "se_punchi", "se_pien_voice"})
        EXPECT_TRUE(Has(general, name)) << name;
    const auto second = SoundBank::SecondList();
    for (const char* name : {"se_good", "se_jump_end", "se_heli_1", "se_foot_1", "se_foot_2",
                             "se_foot_3", "se_foot_4", "se_foot_5"})
        EXPECT_TRUE(Has(second, name)) << name;
    const auto bullet = SoundBank::BulletList();
    for (const char* name : {"se_water_one", "jingle_oped"}) EXPECT_TRUE(Has(bullet, name)) << name;
    EXPECT_EQ(SoundBank::Get("no_such_sound"), nullptr);
}

TEST(SoundManagerBankTest, EveryClipIsRealSoundAndNoTwoAreAlike) {
    // Holds whole sample sequences, so two clips are alike only if every sample is equal; a
    // difference in one sample makes them distinct.
    std::set<std::vector<float>> distinct;
    for (const std::string& name : SoundBank::Names()) {
        engine::AudioClipRef clip = SoundBank::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip, SoundBank::Get(name)) << "made once: " << name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a name with "bgm_" further in is held to the effects' limit.
        const bool music = name.rfind("bgm_", 0) == 0;
        if (music) {
            EXPECT_GE(clip->Length(), 5.0) << name;
            EXPECT_LE(clip->Length(), 40.0) << name;
        } else {
            EXPECT_LE(clip->Length(), 2.0) << name;
        }
        const std::vector<float>& s = clip->Samples();
        // One sample per frame: the clips have a single channel.
        ASSERT_EQ(s.size(), size_t(clip->Frames())) << name;
        float peak = 0;
        double energy = 0;
        for (float v : s) {
            // Must stop the test here: a NaN would slip through std::max unnoticed and would upset
            // the ordering the set relies on.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::fabs(v));
            energy += double(v) * v;
        }
        EXPECT_GT(peak, 0.5f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // The mean square catches a clip that is silent but for one loud click, which the peak
        // test lets through. A steady level of 0.01 gives exactly 1e-4, so the RMS level has to be
        // above that.
        EXPECT_GT(energy / s.size(), 1e-4) << name;
        if (music) {
            // A loop starts where it ends: the first and last samples are close.
            EXPECT_LT(std::fabs(s.front() - s.back()), 0.2f) << name;
        }
        EXPECT_TRUE(distinct.insert(s).second) << name << " sounds like another";
    }
}
