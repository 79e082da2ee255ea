// The data folder: names that stay inside it, whole-file reads, and atomic
// replacement that keeps the old file when a write fails.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/Screen.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlatformDataFolderTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        root = testsupport::TempDir("datafolder");
        outside = testsupport::TempDir("datafolder-outside");
        Application::SetPersistentDataPath(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(outside);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root, outside;
};

TEST_F(PlatformDataFolderTest, NamesMustStayInsideTheFolder) {
    fs::create_directories(root + "/cache");
    fs::create_symlink(outside, root + "/link-out");
    struct Case {
        std::string name;
        bool allowed;
    };
    const Case cases[] = {
        {"hgiaosh", true},
        {"cache/banner.png", true},
        {"cache/../ihtmlgw", true},
        {root + "/vxcpuz", true},  // PersistentDataPath() + "/" + name, as the game builds it
        {"new/sub/file", true},
        {"", false},
        {".", false},
        {root, false},
        {"../escape", false},
        {"cache/../../escape", false},
        {"/etc/passwd", false},
        {outside + "/x", false},
        {"link-out/x", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto path = DataFolder::Resolve(c.name, &error);
        EXPECT_EQ(path.has_value(), c.allowed) << (path ? *path : error);
        if (!c.allowed) {
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(DataFolder::WriteAll(c.name, "x"));
        }
    }
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(PlatformDataFolderTest, WholeFilesRoundTripAndReplace) {
    std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(DataFolder::WriteAll("ihtmlgw", binary));
    ASSERT_TRUE(DataFolder::WriteAll("cache/pic.png", "png"));
    std::string text;
    ASSERT_TRUE(DataFolder::ReadAll("ihtmlgw", text));
    EXPECT_EQ(text, binary);
    ASSERT_TRUE(DataFolder::WriteAll("ihtmlgw", "12"));
    ASSERT_TRUE(DataFolder::ReadAll(root + "/ihtmlgw", text));
    EXPECT_EQ(text, "12");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"cache", "ihtmlgw"}));  // no temporary left

    std::string error;
    text = "kept";
    EXPECT_FALSE(DataFolder::ReadAll("hgiaosh", text, &error));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DataFolder::Exists("hgiaosh"));
    EXPECT_TRUE(DataFolder::Exists("ihtmlgw"));
    EXPECT_TRUE(DataFolder::Remove("ihtmlgw"));
    EXPECT_TRUE(DataFolder::Remove("ihtmlgw"));  // already gone is fine
    EXPECT_FALSE(DataFolder::Exists("ihtmlgw"));
    EXPECT_FALSE(DataFolder::WriteAll("cache", "a folder is not replaced"));
}

TEST_F(PlatformDataFolderTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(DataFolder::WriteAll("hgiaosh", "41"));

    // A file size limit makes the write itself fail part-way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    bool wrote = DataFolder::WriteAll("hgiaosh", std::string(1 << 20, '9'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find("could not write"), std::string::npos) << error;
    std::string text;
    ASSERT_TRUE(DataFolder::ReadAll("hgiaosh", text));
    EXPECT_EQ(text, "41");
    EXPECT_EQ(Entries(), std::vector<std::string>{"hgiaosh"});
}

}  // namespace
