// PairIndex against a reference map through a long mixed run of sets and
// erases: runs of colliding keys are shifted back on removal, so every key
// must stay findable (and removed keys must stay gone) through growth.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/PairIndex.h"

using engine::physics_detail::PairIndex;

namespace {

const void* Ptr(uintptr_t v) {
    return reinterpret_cast<const void*>(v);
}

TEST(PairIndexTest, AgreesWithAReferenceMapThroughSetsErasesAndGrowth) {
    PairIndex index;
    std::map<std::pair<uintptr_t, uintptr_t>, uint32_t> reference;
    engine::Random random(7);
    // Few distinct colliders, as in a pile of drops: many pairs share a side.
    auto key = [&] {
        return std::pair<uintptr_t, uintptr_t>(16 * (1 + random.Range(0, 60)),
                                               16 * (1 + random.Range(0, 60)));
    };
    for (int step = 0; step < 20000; ++step) {
        auto k = key();
        if (random.Range(0, 3) == 0) {
            index.Erase(Ptr(k.first), Ptr(k.second));
            reference.erase(k);
        } else {
            uint32_t v = uint32_t(step);
            index.Set(Ptr(k.first), Ptr(k.second), v);
            reference[k] = v;
        }
        if (step % 97 == 0) {
            ASSERT_EQ(index.Size(), reference.size()) << step;
            for (uintptr_t a = 16; a <= 16 * 61; a += 16)
                for (uintptr_t b = 16; b <= 16 * 61; b += 16) {
                    auto it = reference.find({a, b});
                    ASSERT_EQ(index.Find(Ptr(a), Ptr(b)),
                              it == reference.end() ? PairIndex::kNone : it->second)
                        << step;
                }
        }
    }
}

TEST(PairIndexTest, KeysAreOrderedPairsAndAnEmptyIndexFindsNothing) {
    PairIndex index;
    EXPECT_EQ(index.Find(Ptr(16), Ptr(32)), PairIndex::kNone);
    index.Erase(Ptr(16), Ptr(32));  // nothing to erase
    index.Set(Ptr(16), Ptr(32), 5);
    EXPECT_EQ(index.Find(Ptr(16), Ptr(32)), 5u);
    EXPECT_EQ(index.Find(Ptr(32), Ptr(16)), PairIndex::kNone);
}

}  // namespace
