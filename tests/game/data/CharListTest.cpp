// Skins: the catalogue, the starting state, owning and wearing, and the skin
// file's plain-text format with its unreadable cases.
#include "game/data/CharList.h"

#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/platform/BuiltinResources.h"

using game::CharList;

namespace {

class DataCharListTest : public datatest::DataFolderTest {
  protected:
    CharList* Fresh() { return scene.CreateRoot("SystemCore")->AddComponent<CharList>(); }
    engine::Scene scene{"char-list"};
};

}  // namespace

TEST_F(DataCharListTest, FirstStartWearsAndOwnsTheStartingSkin) {
    CharList* list = Fresh();
    list->ReadUserCharList();
    EXPECT_EQ(list->GetCurrent(), "i9FsKAyQ");
    EXPECT_TRUE(list->CheckUserChar("i9FsKAyQ"));
    EXPECT_EQ(list->ToCSV(), "i9FsKAyQ,i9FsKAyQ");
}

TEST_F(DataCharListTest, OwningAndWearingAreWrittenInOrder) {
    CharList* list = Fresh();
    list->ReadUserCharList();
    list->AddNewUserChar("A1");
    list->AddNewUserChar("B2");
    EXPECT_TRUE(list->WriteUserCharList());
    EXPECT_EQ(ReadRaw("vxcpuz"), "i9FsKAyQ,i9FsKAyQ,A1,B2");

    list->ChangeCurrent("B2");  // element 0 only, written at once
    EXPECT_EQ(ReadRaw("vxcpuz"), "B2,i9FsKAyQ,A1,B2");

    CharList* restarted = Fresh();
    restarted->ReadUserCharList();
    EXPECT_EQ(restarted->GetCurrent(), "B2");
    EXPECT_TRUE(restarted->CheckUserChar("A1"));
    EXPECT_FALSE(restarted->CheckUserChar("C3"));

    // Worn but not among elements 1 onward: not owned.
    restarted->ChangeCurrent("C3");
    EXPECT_FALSE(restarted->CheckUserChar("C3"));

    restarted->ClearUserData();
    EXPECT_EQ(ReadRaw("vxcpuz"), "C3,i9FsKAyQ,A1,B2");  // not written by itself
    restarted->WriteUserCharList();
    EXPECT_EQ(ReadRaw("vxcpuz"), "i9FsKAyQ,i9FsKAyQ");
}

TEST_F(DataCharListTest, UnreadableSkinFilesGiveTheStartingStateAndStayUntouched) {
    const std::string cases[] = {"",           "A1",     "A1,",     ",A1",
                                 "A1,,B2",     "A1,B 2", "A1,../x", std::string("A1,\0B", 5),
                                 "\xff\xfe,A1"};
    for (const auto& text : cases) {
        WriteRaw("vxcpuz", text);
        CharList* list = Fresh();
        list->ReadUserCharList();
        EXPECT_EQ(list->user_data, CharList::StartingState()) << text;
        EXPECT_EQ(ReadRaw("vxcpuz"), text);
    }
    WriteRaw("vxcpuz", "A1,A1,B2\n");  // an editor's newline is not damage
    CharList* list = Fresh();
    list->ReadUserCharList();
    EXPECT_EQ(list->user_data, (std::vector<std::string>{"A1", "A1", "B2"}));
}

TEST_F(DataCharListTest, TheBundledCatalogue) {
    CharList* list = Fresh();
    auto asset = engine::BuiltinResources::Load("char/char_list2");
    ASSERT_NE(asset, nullptr);
    ASSERT_TRUE(list->Create(asset->text));
    const auto& info = list->char_info_list->info_list;
    EXPECT_GE(info.size(), 12u);
    std::set<std::string> keys, names;
    for (const auto& c : info) {
        keys.insert(c.uniq_key);
        names.insert(c.char_name);
        EXPECT_FALSE(c.char_name.empty()) << c.uniq_key;
    }
    EXPECT_EQ(keys.size(), info.size());  // keys are unique
    EXPECT_EQ(names.size(), info.size());
    EXPECT_EQ(list->FindCharInfoIndex("i9FsKAyQ"), 0);
    ASSERT_NE(list->FindCharInfo("i9FsKAyQ"), nullptr);
    EXPECT_EQ(list->FindCharInfo("nope"), nullptr);
    EXPECT_EQ(list->FindCharInfoIndex("nope"), -1);

    EXPECT_FALSE(list->Create("not json"));
    EXPECT_FALSE(list->char_info_list);
    EXPECT_EQ(list->FindCharInfo("i9FsKAyQ"), nullptr);
    ASSERT_TRUE(list->Create(R"({"info_list": [{"uniq_key": "k", "body_index": "x"}, 5]})"));
    ASSERT_EQ(list->char_info_list->info_list.size(),
              1u);  // bad entries skipped, bad fields default
    EXPECT_EQ(list->char_info_list->info_list[0].body_index, 0);
}
