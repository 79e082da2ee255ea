// The sound switches' file: what each text reads as, and a damaged file
// reading as both on with a warning, then set aside (not lost) by the next save.
#include "game/data/SoundSwitchFile.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"

using game::SoundSwitchFile;
using game::SoundSwitchState;

namespace {

class DataSoundSwitchFileTest : public datatest::DataFolderTest {};

}  // namespace

TEST_F(DataSoundSwitchFileTest, AMissingFileIsBothOnAndAWrittenOneReadsBack) {
    // Nothing has been written yet, so this read covers the missing file.
    EXPECT_EQ(SoundSwitchFile::Read(), (SoundSwitchState{true, true}));
    // The both-on state is left out because it equals the fallback, so a read that ignored the
    // file would still pass with it.
    for (SoundSwitchState state : {SoundSwitchState{false, true}, SoundSwitchState{true, false},
                                   SoundSwitchState{false, false}}) {
        ASSERT_TRUE(SoundSwitchFile::Write(state));
        EXPECT_EQ(SoundSwitchFile::Read(), state);
    }
    EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/Damaged"), 0);
}

TEST_F(DataSoundSwitchFileTest, AKeyTheFileLacksReadsAsOn) {
    // The state lists music first, then effects. The absent "effects_on" falls back to on by
    // itself while the stored "music_on" is kept, and the unknown "volume" key is ignored without
    // a warning.
    WriteRaw(SoundSwitchFile::filename, R"({"music_on": false, "volume": 3})");
    EXPECT_EQ(SoundSwitchFile::Read(), (SoundSwitchState{false, true}));
    WriteRaw(SoundSwitchFile::filename, "{}");
    EXPECT_EQ(SoundSwitchFile::Read(), (SoundSwitchState{true, true}));
    EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/Damaged"), 0);
}

TEST_F(DataSoundSwitchFileTest, ADamagedFileReadsAsBothOnWarnsAndIsSetAsideAtTheNextSave) {
    // The texts fail at three depths: the first two are not complete JSON, the next two are valid
    // JSON but no object, and the last three hold a value that is not a boolean. One bad value
    // discards the whole file, so the valid "effects_on": false beside "music_on": 0 still reads
    // as on. A null counts as damage, unlike a key that is absent.
    const char* damaged[] = {
        "",
        "{\"music_on\": fals",
        "[false, false]",
        "false",
        R"({"music_on": 0, "effects_on": false})",
        R"({"music_on": false, "effects_on": "off"})",
        R"({"music_on": null})",
    };
    for (const char* text : damaged) {
        lines.clear();
        // Dropping the copy set aside in the previous pass makes the later ".bad" check prove that
        // this pass's save created it. On the first pass there is none, and remove just returns
        // false.
        std::filesystem::remove(PathOf(std::string(SoundSwitchFile::filename) + ".bad"));
        WriteRaw(SoundSwitchFile::filename, text);
        EXPECT_EQ(SoundSwitchFile::Read(), (SoundSwitchState{true, true})) << text;
        EXPECT_EQ(CountLines("SaveLoad/ReadReceiptFile/Damaged"), 1) << text;
        EXPECT_EQ(ReadRaw(SoundSwitchFile::filename), text) << "reading leaves it as it is";

        ASSERT_TRUE(SoundSwitchFile::Write({true, false}));
        EXPECT_EQ(ReadRaw(std::string(SoundSwitchFile::filename) + ".bad"), text);
        EXPECT_EQ(SoundSwitchFile::Read(), (SoundSwitchState{true, false})) << text;
    }
}
