// The guarded calls and lookups: what is missing or out of range gives the
// default and false, never a crash.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/lib/NullCheckUtil.h"

using game::NullCheckUtil;

// The callable's arguments follow it in the call, and the bool tells the caller whether anything
// ran, so an empty std::function must be caught before it is invoked: calling one throws
// std::bad_function_call.
TEST(NullCheckUtilTest, CallsHappenOnlyWhenTheCallableExists) {
    int sum = 0;
    // Capturing sum by reference shows that the call really ran with both arguments: 0 becomes 2 +
    // 3 = 5.
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    EXPECT_TRUE(NullCheckUtil::Execute_Action(add, 2, 3));
    EXPECT_EQ(sum, 5);
    EXPECT_FALSE(NullCheckUtil::Execute_Action(std::function<void(int, int)>(), 2, 3));
    // A plain function pointer has to pass the same guard as a std::function, so a null one is
    // tried as well.
    void (*none)() = nullptr;
    EXPECT_FALSE(NullCheckUtil::Execute_Action(none));

    // Neither path yields 99, so the 24 (1 * 2 * 3 * 4) and the later 0 can only have been written
    // by Execute_Func.
    int result = 99;
    std::function<int(int, int, int, int)> four = [](int a, int b, int c, int d) {
        return a * b * c * d;
    };
    EXPECT_TRUE(NullCheckUtil::Execute_Func(four, result, 1, 2, 3, 4));
    EXPECT_EQ(result, 24);
    result = 99;
    EXPECT_FALSE(NullCheckUtil::Execute_Func(std::function<int()>(), result));
    EXPECT_EQ(result, 0);  // reset even when nothing ran
}

TEST(NullCheckUtilTest, ListLookupsGuardTheListAndTheIndex) {
    const std::vector<std::string> list{"a", "b"};
    // The list is held by pointer so that one row can pass no list at all.
    struct Case {
        const std::vector<std::string>* list;
        int index;
        const char* value;
        bool found;
    };
    // Index 2 equals the size and is the first one out of range. Index -1 needs its own lower
    // check, since converted to an unsigned type it would turn into a huge number.
    for (Case c : {Case{&list, 0, "a", true}, Case{&list, 1, "b", true}, Case{&list, 2, "", false},
                   Case{&list, -1, "", false}, Case{nullptr, 0, "", false}}) {
        SCOPED_TRACE(c.index);
        // A failed lookup must overwrite this text with the empty default, not leave it standing.
        std::string out = "stale";
        EXPECT_EQ(NullCheckUtil::GetDataFromList(c.list, c.index, out), c.found);
        EXPECT_EQ(out, c.value);
        EXPECT_EQ(NullCheckUtil::GetDataFromList(c.list, c.index), c.value);
    }
}

TEST(NullCheckUtilTest, ObjectArraysGiveOnlyElementsOfTheAskedType) {
    struct Base {
        // The virtual destructor makes Base polymorphic, which a checked downcast from Base* to
        // Coin* requires.
        virtual ~Base() = default;
    };
    struct Coin : Base {};
    struct Gem : Base {};
    Coin coin;
    Gem gem;
    const std::vector<Base*> objects{&coin, &gem, nullptr};
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<Coin*>(&objects, 0), &coin);
    // Gem is a sibling of Coin, so an unchecked cast would hand back a non-null pointer to the
    // wrong type. A wrong type, a null element and an index past the end all end in the same
    // nullptr, so the caller can't tell them apart.
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<Coin*>(&objects, 1), nullptr);
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<Coin*>(&objects, 2), nullptr);
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<Coin*>(&objects, 3), nullptr);
    const std::vector<Base*> empty;
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<Coin*>(&empty, 0), nullptr);

    // std::any remembers the exact type put in, so the text is wrapped in std::string; a bare
    // literal would be stored as a const char*.
    const std::vector<std::any> values{7, std::string("x")};
    int number = -1;
    EXPECT_TRUE(NullCheckUtil::GetDataFromObjectArray(&values, 0, number));
    EXPECT_EQ(number, 7);
    // The 7 from the lookup before must not survive the failed one.
    EXPECT_FALSE(NullCheckUtil::GetDataFromObjectArray(&values, 1, number));
    EXPECT_EQ(number, 0);
    // The cast gives the null a list type; a bare nullptr would leave template deduction nothing
    // to work with.
    EXPECT_EQ(NullCheckUtil::GetDataFromObjectArray<int>(
                  static_cast<const std::vector<std::any>*>(nullptr), 0),
              0);
}

TEST(NullCheckUtilTest, DictionariesLookUpAddAndUpdate) {
    std::map<std::string, int> prices{{"hose", 100}};
    int out = -1;
    EXPECT_TRUE(NullCheckUtil::GetDataFromDictionary(&prices, std::string("hose"), out));
    EXPECT_EQ(out, 100);
    EXPECT_FALSE(NullCheckUtil::GetDataFromDictionary(&prices, std::string("tank"), out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(NullCheckUtil::GetDataFromDictionary(
                  static_cast<std::map<std::string, int>*>(nullptr), std::string("hose")),
              0);

    // One call serves both cases: "hose" exists, so 100 is replaced by 150, while "tank" is new
    // and is added. With a null map the call does nothing.
    NullCheckUtil::AddOrUpdateDictionary(&prices, "hose", 150);
    NullCheckUtil::AddOrUpdateDictionary(&prices, "tank", 80);
    NullCheckUtil::AddOrUpdateDictionary(static_cast<std::map<std::string, int>*>(nullptr), "tank",
                                         1);
    EXPECT_EQ(prices, (std::map<std::string, int>{{"hose", 150}, {"tank", 80}}));

    const std::unordered_map<int, int> emptyMap;
    const std::vector<int> one{1};
    EXPECT_TRUE(NullCheckUtil::IsNullOrEmpty_Collection(&emptyMap));
    EXPECT_TRUE(NullCheckUtil::IsNullOrEmpty_Collection(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_FALSE(NullCheckUtil::IsNullOrEmpty_Collection(&one));
}
