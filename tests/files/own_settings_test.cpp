// The game's own settings file: defaults when it is missing or damaged,
// lines of other versions kept, a switch written at once.
#include <gtest/gtest.h>

#include <string>

#include "files/own_settings.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

class OwnSettingsTest : public ::testing::Test {
protected:
    // Gives the file's text, or "<missing>" when there is no file, so a missing file compares
    // unequal to any text a test wrote.
    std::string Read() const
    {
        const auto bytes = platform::ReadWholeFile(folder.Path(TOwnSettings::kFileName));
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }
    void Write(const std::string& text) const
    {
        ASSERT_TRUE(platform::WriteFileSafely(folder.Path(TOwnSettings::kFileName), text));
    }
    fixtures::TempFolder folder;
};

TEST_F(OwnSettingsTest, AFileMissingOrDamagedGivesTheDefaultAndIsLeftAlone)
{
    // The cases run in order in one folder and never delete the file, so "no file" must stay
    // first; each later case overwrites what the one before it wrote.
    const struct {
        const char* what;
        const char* text;  // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"empty", ""},
        {"no equals sign", "DeadEndNotice 0\n"},
        {"a value that is no switch", "DeadEndNotice=maybe\n"},
        {"binary junk", "\x01\x02=\xff\n=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) Write(c.text);
        TOwnSettings settings;
        settings.Load(folder.Root());
        // Asking with both defaults shows that nothing was read: a value taken from the file would
        // give the same answer both times.
        EXPECT_TRUE(settings.Flag(TOwnSettings::kDeadEndNotice, true));
        EXPECT_FALSE(settings.Flag(TOwnSettings::kDeadEndNotice, false));
        EXPECT_EQ(Read(), c.text ? c.text : "<missing>") << "reading writes nothing";
    }
}

TEST_F(OwnSettingsTest, ASwitchIsWrittenAtOnceAndOtherLinesAreKept)
{
    // The first line ends in CRLF, the second in LF alone.
    Write("Language=fr\r\nDeadEndNotice=1\n");
    TOwnSettings settings;
    settings.Load(folder.Root());
    EXPECT_TRUE(settings.Flag(TOwnSettings::kDeadEndNotice, false));
    ASSERT_TRUE(settings.SetFlag(TOwnSettings::kDeadEndNotice, false));
    // SetFlag rewrites the file at once; the Language line survives, and both lines now end in
    // "\n" only.
    EXPECT_EQ(Read(), "Language=fr\nDeadEndNotice=0\n");

    TOwnSettings again;
    again.Load(folder.Root());
    EXPECT_FALSE(again.Flag(TOwnSettings::kDeadEndNotice, true));
    // A key not yet in the file is added as a new last line.
    ASSERT_TRUE(again.SetFlag("Other", true));
    EXPECT_EQ(Read(), "Language=fr\nDeadEndNotice=0\nOther=1\n");
}

}  // namespace
