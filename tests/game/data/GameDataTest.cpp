// The stage file: a value written and read back by a fresh component (a
// restart), unreadable files giving stage 0 without being touched, and a
// failed write keeping the old file.
#include "game/data/GameData.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"
#include "game/data/Base64.h"
#include "game/data/DataAccessUtil.h"
#include "game/data/DecoyArray.h"

using game::GameData;

namespace {

class DataGameDataTest : public datatest::DataFolderTest {
  protected:
    GameData* Fresh() { return scene.CreateRoot("SystemCore")->AddComponent<GameData>(); }
    engine::Scene scene{"game-data"};
};

// Makes writes of more than a few bytes fail, as a full disk would.
class FileSizeLimit {
  public:
    FileSizeLimit() {
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }

  private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

}  // namespace

TEST_F(DataGameDataTest, StageSurvivesARestart) {
    GameData* first = Fresh();
    EXPECT_EQ(first->current_stage, -1);
    first->LoadCurrentStage();  // a first start: no file
    EXPECT_EQ(first->current_stage, 0);
    EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/Exception=["), 1);

    first->current_stage = 6;
    first->NextStage();
    EXPECT_EQ(first->current_stage, 7);
    const std::string text = ReadRaw("hgiaosh");
    auto values = game::DecoyArray::FromFileText(text, "n");
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[size_t((*values)[0])], 7);

    GameData* second = Fresh();
    second->LoadCurrentStage();
    EXPECT_EQ(second->current_stage, 7);
    second->SaveStage();
    EXPECT_NE(ReadRaw("hgiaosh"), text);  // fresh decoys every write

    second->ClearStage();  // without writing
    EXPECT_EQ(second->current_stage, 0);
    Fresh()->LoadCurrentStage();
    GameData* third = Fresh();
    third->LoadCurrentStage();
    EXPECT_EQ(third->current_stage, 7);
}

TEST_F(DataGameDataTest, UnreadableFilesGiveStageZeroAndAreLeftAsTheyWere) {
    const std::string cases[] = {
        "",
        "hello",
        game::Base64::Encode("{}"),
        game::Base64::Encode(R"({"n":[1,5]})"),
        game::Base64::Encode(R"({"n":[0,5,5,5,5,5,5,5,5,5]})"),
        game::Base64::Encode(R"({"n":[3,5,5,-4,5,5,5,5,5,5]})"),  // a negative stage
    };
    for (const auto& text : cases) {
        WriteRaw("hgiaosh", text);
        GameData* data = Fresh();
        data->LoadCurrentStage();
        EXPECT_EQ(data->current_stage, 0) << text;
        EXPECT_EQ(ReadRaw("hgiaosh"), text);
    }
    // A folder where the file should be reads as missing.
    std::filesystem::remove(PathOf("hgiaosh"));
    std::filesystem::create_directory(PathOf("hgiaosh"));
    GameData* data = Fresh();
    data->LoadCurrentStage();
    EXPECT_EQ(data->current_stage, 0);
}

TEST_F(DataGameDataTest, AFailedWriteKeepsTheOldFileAndTheValueInMemory) {
    GameData* data = Fresh();
    data->current_stage = 3;
    data->SaveStage();
    const std::string before = ReadRaw("hgiaosh");
    {
        FileSizeLimit full;
        data->NextStage();
    }
    EXPECT_EQ(data->current_stage, 4);
    EXPECT_EQ(ReadRaw("hgiaosh"), before);
    EXPECT_EQ(CountLines("SaveLoad/WriteReceiptSaveFile/Exception=["), 1);
    GameData* again = Fresh();
    again->LoadCurrentStage();
    EXPECT_EQ(again->current_stage, 3);
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(root)) ++entries;
    EXPECT_EQ(entries, 1);
}

using DataDataAccessUtil = testsupport::AppStateTest;

TEST_F(DataDataAccessUtil, ToAppPathJoinsWithOneSlash) {
    engine::Application::SetPersistentDataPath("/data/app");
    EXPECT_EQ(game::DataAccessUtil::ToAppPath("hgiaosh"), "/data/app/hgiaosh");
    EXPECT_EQ(game::DataAccessUtil::ToAppPath("/hgiaosh"), "/data/app/hgiaosh");
}
