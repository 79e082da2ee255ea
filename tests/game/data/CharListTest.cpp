// Skins: the catalogue, the starting state, owning and wearing, and the skin
// file's plain-text format with its damaged cases, where every valid key must
// survive and the damaged file is set aside before it is replaced.
#include "game/data/CharList.h"

#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/platform/BuiltinResources.h"

using game::CharList;

namespace {

std::string Join(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& k : keys) text += (text.empty() ? "" : ",") + k;
    return text;
}

class DataCharListTest : public datatest::DataFolderTest {
  protected:
    CharList* Fresh() { return scene.CreateRoot("SystemCore")->AddComponent<CharList>(); }
    // With the bundled catalogue, as boot leaves it.
    CharList* Catalogued() {
        CharList* list = Fresh();
        EXPECT_TRUE(list->Create(engine::BuiltinResources::Load("char/char_list2")->text));
        return list;
    }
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

TEST_F(DataCharListTest, SkinFilesKeepEveryValidKeyAndSetADamagedFileAside) {
    enum Outcome { Sound, Warns, Damaged };  // Damaged: warns, and is set aside at the next write
    struct Case {
        const char* what;
        std::string text;
        std::string read;  // user_data: worn, then owned
        Outcome outcome;
        std::string afterBuy;  // the file once Hc5dL9sE is bought
    };
    const std::string nul("Rk3vT8pW,i9FsKAyQ,Rk3\0vT8pW", 27);
    const Case cases[] = {
        {"bad worn key", "R#k3vT8pW,i9FsKAyQ,Rk3vT8pW", "i9FsKAyQ,i9FsKAyQ,Rk3vT8pW", Damaged,
         "i9FsKAyQ,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE"},
        {"bad key first", "Rk3vT8pW,,i9FsKAyQ,Rk3vT8pW", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW", Damaged,
         "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE"},
        {"bad key in the middle", "Rk3vT8pW,i9FsKAyQ,R k3,Rk3vT8pW,mQ7zX2bN",
         "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,mQ7zX2bN", Damaged,
         "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,mQ7zX2bN,Hc5dL9sE"},
        {"bad key last", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,mQ7z\xffX2bN", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW",
         Damaged, "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE"},
        {"NUL in a key", nul, "i9FsKAyQ,i9FsKAyQ", Damaged, "i9FsKAyQ,i9FsKAyQ,Hc5dL9sE"},
        // The worn skin is not owned, and "i9Fs" is no skin; but as a newer
        // version might know a key we don't, it stays in the file.
        {"truncated", "Rk3vT8pW,i9Fs", "i9FsKAyQ,i9FsKAyQ", Damaged,
         "i9FsKAyQ,i9FsKAyQ,Hc5dL9sE,i9Fs"},
        {"every key bad", "a b,\xff,../x", "i9FsKAyQ,i9FsKAyQ", Damaged,
         "i9FsKAyQ,i9FsKAyQ,Hc5dL9sE"},
        {"one key only", "Rk3vT8pW", "i9FsKAyQ,i9FsKAyQ", Damaged, "i9FsKAyQ,i9FsKAyQ,Hc5dL9sE"},
        {"worn, not owned", "mQ7zX2bN,i9FsKAyQ,Rk3vT8pW", "i9FsKAyQ,i9FsKAyQ,Rk3vT8pW", Damaged,
         "i9FsKAyQ,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE"},
        {"a newer version's skin", "Rk3vT8pW,i9FsKAyQ,Zz9NewKy,Rk3vT8pW",
         "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW", Warns, "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE,Zz9NewKy"},
        {"an editor's newline", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW\n", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW", Sound,
         "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE"},
        {"empty", "", "i9FsKAyQ,i9FsKAyQ", Sound, "i9FsKAyQ,i9FsKAyQ,Hc5dL9sE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw("vxcpuz", c.text);
        WriteRaw("vxcpuz.bad", "an older damaged file");
        lines.clear();
        CharList* list = Catalogued();
        list->ReadUserCharList();
        EXPECT_EQ(Join(list->user_data), c.read);
        EXPECT_EQ(ReadRaw("vxcpuz"), c.text);  // a read alone writes nothing
        EXPECT_EQ(CountLines("CharList/") + CountLines("SaveLoad/ReadReceiptFile/"),
                  c.outcome == Sound ? 0 : 1);  // one warning with the reasons

        ASSERT_FALSE(list->CheckUserChar("Hc5dL9sE"));
        list->AddNewUserChar("Hc5dL9sE");
        EXPECT_TRUE(list->WriteUserCharList());
        EXPECT_EQ(ReadRaw("vxcpuz"), c.afterBuy);
        EXPECT_EQ(ReadRaw("vxcpuz.bad"), c.outcome == Damaged ? c.text : "an older damaged file");

        list->ChangeCurrent("Hc5dL9sE");  // the file is sound now: not set aside again
        EXPECT_EQ(ReadRaw("vxcpuz.bad"), c.outcome == Damaged ? c.text : "an older damaged file");
        CharList* restarted = Catalogued();
        restarted->ReadUserCharList();
        EXPECT_EQ(restarted->GetCurrent(), "Hc5dL9sE");
        EXPECT_TRUE(restarted->CheckUserChar("Hc5dL9sE"));
    }
}

TEST_F(DataCharListTest, WithoutTheCatalogueNoWellFormedKeyIsDropped) {
    // The catalogue is part of the installation; if it failed to load, the
    // player's skins must not pay for it.
    WriteRaw("vxcpuz", "Zz9NewKy,i9FsKAyQ,Zz9NewKy");
    CharList* list = Fresh();
    list->ReadUserCharList();
    EXPECT_EQ(list->user_data, (std::vector<std::string>{"Zz9NewKy", "i9FsKAyQ", "Zz9NewKy"}));
}

TEST_F(DataCharListTest, AWriteBeforeAnyReadKeepsTheSkinsInTheFile) {
    WriteRaw("vxcpuz", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW");
    CharList* list = Catalogued();  // nothing has read the file yet
    list->AddNewUserChar("Hc5dL9sE");
    list->WriteUserCharList();
    EXPECT_EQ(ReadRaw("vxcpuz"), "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW,Hc5dL9sE");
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
