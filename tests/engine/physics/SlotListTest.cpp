// SlotList: removal in O(1) that keeps the order of the rest, keyed adds past
// holes, and items that leave and come back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SlotList.h"

namespace {

struct Item {
    int id = 0;
    int slot = -1;
};
struct ItemSlot {
    static int& Of(Item& item) { return item.slot; }
};
using List = engine::physics_detail::SlotList<Item, ItemSlot>;

std::vector<int> Ids(const List& list) {
    std::vector<int> ids;
    for (Item* item : list) ids.push_back(item->id);
    return ids;
}

// Every item in the list is found at its own slot.
void ExpectSlotsRight(const List& list) {
    for (Item* item : list) {
        ASSERT_GE(item->slot, 0);
        EXPECT_EQ(list.At(size_t(item->slot)), item) << item->id;
    }
}

}  // namespace

TEST(PhysicsSlotList, RemovingKeepsTheOrderOfTheRest) {
    struct Case {
        std::vector<int> remove;
        std::vector<int> left;
    } cases[] = {
        {{0}, {1, 2, 3, 4}},     // first
        {{2}, {0, 1, 3, 4}},     // middle
        {{4}, {0, 1, 2, 3}},     // last
        {{1, 2, 3}, {0, 4}},     // a run
        {{4, 0, 2}, {1, 3}},     // out of order
        {{0, 1, 2, 3, 4}, {}},   // all
        {{2, 2}, {0, 1, 3, 4}},  // twice: the second is a no-op
    };
    for (const Case& c : cases) {
        std::vector<Item> items(5);
        List list;
        for (int i = 0; i < 5; ++i) {
            items[size_t(i)].id = i;
            list.Add(&items[size_t(i)]);
        }
        for (int i : c.remove) list.Remove(&items[size_t(i)]);
        EXPECT_EQ(Ids(list), c.left);
        EXPECT_EQ(list.Size(), c.left.size());
        for (int i : c.remove) EXPECT_EQ(items[size_t(i)].slot, -1);
        list.Compact();
        EXPECT_EQ(Ids(list), c.left);
        EXPECT_EQ(list.SlotCount(), c.left.size());
        ExpectSlotsRight(list);
    }
}

TEST(PhysicsSlotList, KeyedAddGoesAfterItsKeyEvenPastHoles) {
    // Keys as node depths: parents first.
    std::vector<Item> items(8);
    for (int i = 0; i < 8; ++i) items[size_t(i)].id = i;
    List list;
    list.Add(&items[0], 0);
    list.Add(&items[1], 0);
    list.Add(&items[2], 1);
    list.Add(&items[3], 1);
    list.Add(&items[4], 2);
    list.Remove(&items[1]);  // the last of key 0
    list.Remove(&items[2]);  // the first of key 1
    list.Add(&items[5], 0);
    list.Add(&items[6], 1);
    list.Add(&items[7], 3);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 5, 3, 6, 4, 7}));
    // Items moved by the inserts are still found where they are now.
    ExpectSlotsRight(list);
    list.Remove(&items[4]);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 5, 3, 6, 7}));
    list.Compact();
    list.Add(&items[1], 0);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 5, 1, 3, 6, 7}));
    ExpectSlotsRight(list);
}

TEST(PhysicsSlotList, ItemsLeaveAndComeBack) {
    Item a{1}, b{2}, c{3};
    List list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&b);  // already in
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
    list.Remove(&a);
    list.Remove(&c);  // never in
    list.Add(&a);     // back, at the end, before any compaction
    list.Add(&c);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 1, 3}));
    ExpectSlotsRight(list);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(a.slot, -1);
    EXPECT_EQ(c.slot, -1);
    list.Add(&c);
    EXPECT_EQ(Ids(list), (std::vector<int>{3}));
}
