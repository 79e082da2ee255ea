// The stage, point and review files when what is on disk can't be used:
// a damaged file is set aside as NAME.bad at the first save over it (and
// only then), and a file that could not be read is not replaced in that run.
#include "game/data/DecoyFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"
#include "game/data/Base64.h"
#include "game/data/DecoyArray.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/data/ReviewData.h"

namespace {

// One of the three components: `start` makes a fresh one that has loaded
// its file (a restarted game), `reload` loads it again, `value` reads what it
// holds, `save` writes v.
struct SaveFile {
    const char* file;
    const char* key;
    engine::Component* (*start)(engine::Scene&);
    void (*reload)(engine::Component*);
    int (*value)(engine::Component*);
    void (*save)(engine::Component*, int v);
};

template <class T>
T* As(engine::Component* c) {
    return static_cast<T*>(c);
}

const SaveFile kSaveFiles[] = {
    {"hgiaosh", "n",
     [](engine::Scene& s) -> engine::Component* {
         auto* c = s.CreateRoot("SystemCore")->AddComponent<game::GameData>();
         c->LoadCurrentStage();
         return c;
     },
     [](engine::Component* c) { As<game::GameData>(c)->LoadCurrentStage(); },
     [](engine::Component* c) { return As<game::GameData>(c)->current_stage; },
     [](engine::Component* c, int v) {
         As<game::GameData>(c)->current_stage = v;
         As<game::GameData>(c)->SaveStage();
     }},
    {"ihtmlgw", "p",
     [](engine::Scene& s) -> engine::Component* {
         auto* c = s.CreateRoot("SystemCore")->AddComponent<game::PointData>();
         c->LoadCurrent();
         return c;
     },
     [](engine::Component* c) { As<game::PointData>(c)->LoadCurrent(); },
     [](engine::Component* c) { return As<game::PointData>(c)->current_point; },
     [](engine::Component* c, int v) {
         As<game::PointData>(c)->current_point = v;
         As<game::PointData>(c)->SavePoint();
     }},
    {"khtmbgy", "p",
     [](engine::Scene& s) -> engine::Component* {  // loads itself when it wakes
         return s.CreateRoot("SystemCore")->AddComponent<game::ReviewData>();
     },
     [](engine::Component* c) { As<game::ReviewData>(c)->LoadCurrent(); },
     [](engine::Component* c) { return int(As<game::ReviewData>(c)->is_reviewed); },
     [](engine::Component* c, int v) {
         As<game::ReviewData>(c)->is_reviewed = v != 0;
         As<game::ReviewData>(c)->Save();
     }},
};

class DataDecoyFileTest : public datatest::DataFolderTest {
  protected:
    engine::Scene scene{"decoy-file"};

    // A valid save of the value 1 (1 is also "reviewed").
    static std::string SavedOne(const SaveFile& f) {
        return game::DecoyArray::ToFileText(f.key, game::DecoyArray::Make(1, 2));
    }

    // With the file written as a valid 1 and read, `fault` makes a second
    // read fail while it lasts; the save of 0 that follows must leave the
    // file as it was. (The fault spans only the read: the sanitizers need
    // file handles of their own.)
    void ExpectLeftAloneWhenUnreadable(const std::function<void(bool on)>& fault) {
        for (const SaveFile& f : kSaveFiles) {
            SCOPED_TRACE(f.file);
            const std::string saved = SavedOne(f);
            WriteRaw(f.file, saved);
            engine::Component* run = f.start(scene);
            ASSERT_EQ(f.value(run), 1);
            lines.clear();
            fault(true);
            f.reload(run);
            fault(false);
            EXPECT_EQ(f.value(run), 0);
            EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/Exception=["), 1);

            f.save(run, 0);
            EXPECT_EQ(f.value(run), 0);  // the value in memory stays
            EXPECT_EQ(ReadRaw(f.file), saved);
            EXPECT_EQ(CountLines("SaveLoad/WriteReceiptSaveFile/Exception=["), 1);
            EXPECT_FALSE(std::filesystem::exists(PathOf(std::string(f.file) + ".bad")));
            EXPECT_EQ(f.value(f.start(scene)), 1);  // nothing was lost
        }
    }
};

}  // namespace

TEST_F(DataDecoyFileTest, ADamagedFileIsSetAsideAtTheFirstSaveOverIt) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"not Base64", "hello"},
        {"not our record", game::Base64::Encode(R"({"x":[1,5,5,5,5,5,5,5,5,5]})")},
        {"position 0",
         game::Base64::Encode(R"({"n":[0,5,5,5,5,5,5,5,5,5],"p":[0,5,5,5,5,5,5,5,5,5]})")},
        {"far too large", std::string(size_t(1) << 20, 'A')},  // valid Base64 all the way
    };
    for (const SaveFile& f : kSaveFiles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.file) + ": " + c.what);
            const std::string bad = std::string(f.file) + ".bad";
            WriteRaw(f.file, c.text);
            WriteRaw(bad, "an older damaged file");
            lines.clear();
            engine::Component* run = f.start(scene);
            EXPECT_EQ(f.value(run), 0);
            EXPECT_EQ(ReadRaw(f.file), c.text);  // a read alone changes nothing
            EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/"), 1);

            f.save(run, 1);
            EXPECT_EQ(ReadRaw(bad), c.text);  // one kept: the newest
            EXPECT_EQ(f.value(f.start(scene)), 1);
            f.save(run, 0);  // the file is ours now: no second setting aside
            EXPECT_EQ(ReadRaw(bad), c.text);
            EXPECT_EQ(f.value(f.start(scene)), 0);
        }
    }
}

TEST_F(DataDecoyFileTest, AFileThatCouldNotBeOpenedIsNotReplacedInThatRun) {
    // No file handle free: opening fails as an I/O fault would, even for root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    ExpectLeftAloneWhenUnreadable([&](bool on) {
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_NOFILE, on ? &none : &saved);
    });
}

TEST_F(DataDecoyFileTest, AFileWithoutReadPermissionIsNotReplacedInThatRun) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    ExpectLeftAloneWhenUnreadable([&](bool on) {
        for (const SaveFile& f : kSaveFiles)
            if (std::filesystem::exists(PathOf(f.file)))
                std::filesystem::permissions(
                    PathOf(f.file),
                    on ? std::filesystem::perms::none
                       : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    });
}
