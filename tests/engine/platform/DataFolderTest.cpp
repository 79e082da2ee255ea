// The data folder: names that stay inside it, whole-file reads with a size
// limit, atomic replacement that keeps the old file when a write fails, and
// the start-up sweep of temporary files that killed writes left behind.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/Screen.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test two directories: `root`, which is set as the persistent data path that
// DataFolder works in, and `outside`, where nothing may be written or deleted through it. The
// tests act through DataFolder's static calls and then look at the disk with std::filesystem, so a
// result is checked apart from the code that reported it. Failed calls are checked for what they
// leave alone as well: the old file, the caller's buffer and the directory listing.
class PlatformDataFolderTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        root = testsupport::TempDir("datafolder");
        outside = testsupport::TempDir("datafolder-outside");
        // DataFolder calls take no folder argument, so the path has to be set before a test makes
        // its first one.
        Application::SetPersistentDataPath(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(outside);
    }
    // Not recursive: `cache` is listed, its contents are not. Names are sorted because directory
    // iteration has no fixed order. Dot files are included, so a leftover temporary breaks an
    // exact comparison.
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
    // A check on the text of the name alone would accept `link-out/x`; refusing it means following
    // the link.
    fs::create_symlink(outside, root + "/link-out");
    struct Case {
        std::string name;
        bool allowed;
    };
    // `cache/../ihtmlgw` climbs back only as far as the root, while `cache/../../escape` goes one
    // level further. `new/sub/file` has no parent folders yet, so resolving can't depend on them
    // existing. The explicit length 3 keeps the embedded NUL; without it the string would end at
    // "a".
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
    // The length 5 is needed because the constructor would otherwise stop at the NUL. The NUL and
    // the 0xff byte show that content is handled as raw bytes.
    std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(DataFolder::WriteAll("ihtmlgw", binary));
    // Nothing has created `cache` in this test, so the write has to make the parent folder itself.
    ASSERT_TRUE(DataFolder::WriteAll("cache/pic.png", "png"));
    std::string text;
    ASSERT_TRUE(DataFolder::ReadAll("ihtmlgw", text));
    EXPECT_EQ(text, binary);
    // Shorter than the five bytes before it, so a leftover tail of the old content would show up
    // in the next read.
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
    // Going over the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
    // the write return an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
    // restored without privileges.
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    bool wrote = DataFolder::WriteAll("hgiaosh", std::string(1 << 20, '9'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are process-wide, so both are put back before the expectations, which may
    // produce output of their own.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find("could not write"), std::string::npos) << error;
    std::string text;
    ASSERT_TRUE(DataFolder::ReadAll("hgiaosh", text));
    EXPECT_EQ(text, "41");
    EXPECT_EQ(Entries(), std::vector<std::string>{"hgiaosh"});
}

TEST_F(PlatformDataFolderTest, ReadTellsMissingTooLargeAndUnreadableApart) {
    ASSERT_TRUE(DataFolder::WriteAll("hgiaosh", "12345"));
    fs::create_directories(root + "/cache");
    struct Case {
        std::string name;
        size_t max;
        DataFolder::ReadResult expected;
    };
    // The limit is inclusive: five bytes pass with a maximum of 5 and are too large for 4.
    const Case cases[] = {
        {"hgiaosh", 5, DataFolder::ReadResult::Ok},
        {"hgiaosh", 4, DataFolder::ReadResult::TooLarge},
        {"ihtmlgw", 100, DataFolder::ReadResult::Missing},
        {"cache", 100, DataFolder::ReadResult::Failed},  // a folder where the file should be
        {"../escape", 100, DataFolder::ReadResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " max " + std::to_string(c.max));
        std::string text = "kept", error;
        EXPECT_EQ(DataFolder::Read(c.name, text, c.max, &error), c.expected) << error;
        EXPECT_EQ(text, c.expected == DataFolder::ReadResult::Ok ? "12345" : "kept");
        EXPECT_EQ(error.empty(), c.expected == DataFolder::ReadResult::Ok) << error;
    }
}

TEST_F(PlatformDataFolderTest, RenameReplacesTheTarget) {
    ASSERT_TRUE(DataFolder::WriteAll("vxcpuz", "new"));
    ASSERT_TRUE(DataFolder::WriteAll("vxcpuz.bad", "old"));
    ASSERT_TRUE(DataFolder::Rename("vxcpuz", "vxcpuz.bad"));
    std::string text;
    ASSERT_TRUE(DataFolder::ReadAll("vxcpuz.bad", text));
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(DataFolder::Exists("vxcpuz"));
    std::string error;
    EXPECT_FALSE(DataFolder::Rename("vxcpuz", "x", &error));  // nothing to rename
    EXPECT_FALSE(error.empty());
    // The source exists here, so it is the target outside the folder that makes this fail.
    EXPECT_FALSE(DataFolder::Rename("vxcpuz.bad", outside + "/x"));
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(PlatformDataFolderTest, SweepRemovesOnlyStaleTemporariesOfOurOwn) {
    // A process number that is surely gone: a child that has exited and been reaped.
    pid_t child = ::fork();
    // `_exit` skips the exit handlers and stdio buffers the child inherited from the test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The parent process serves as the other running instance: alive, but not this process.
    const std::string dead = std::to_string(child), alive = std::to_string(::getppid()),
                      self = std::to_string(::getpid());
    fs::create_directories(root + "/cache");
    fs::create_directories(outside);
    struct Case {
        std::string name;
        bool old;  // written two hours ago
        bool removed;
    };
    // A dead or own process number condemns even a fresh file, while another live number protects
    // it until it is old. The names off the pattern are all back-dated, so only their names can
    // save them.
    const Case cases[] = {
        {".hgiaosh.tmp-" + dead + "-0", false, true},  // a killed write
        {"cache/.a.png.tmp-" + dead + "-7", false, true},
        {".ihtmlgw.tmp-" + self + "-3", false, true},    // a predecessor that had our number
        {".ihtmlgw.tmp-" + alive + "-1", false, false},  // another instance mid-write
        {".ihtmlgw.tmp-" + alive + "-2", true, true},    // its number since reused
        {"hgiaosh", true, false},                        // the saves themselves
        {"hgiaosh.bad", true, false},
        {".hgiaosh.tmp-" + dead, true, false},  // not quite our pattern
        {".hgiaosh.tmp-" + dead + "-x", true, false},
        {".tmp-" + dead + "-0", true, false},
        {"hgiaosh.tmp-" + dead + "-0", true, false},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so no later flush can undo the
        // back-dating.
        std::ofstream(root + "/" + c.name) << "x";
        if (c.old)
            fs::last_write_time(root + "/" + c.name,
                                fs::file_time_type::clock::now() - std::chrono::hours(2));
    }
    // Outside the folder, behind a link: never touched.
    const std::string outsider = outside + "/.hgiaosh.tmp-" + dead + "-0";
    std::ofstream(outsider) << "x";
    fs::create_directory_symlink(outside, root + "/link-out");

    int expected = 0;
    // Each `true` counts as 1, which makes 4 for this table.
    for (const Case& c : cases) expected += c.removed;
    EXPECT_EQ(DataFolder::SweepStaleTemporaries(), expected);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(root + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(outsider));
    EXPECT_EQ(DataFolder::SweepStaleTemporaries(), 0);
}

}  // namespace
