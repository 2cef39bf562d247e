#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }

    fixtures::TempFolder folder_;
    const std::filesystem::path root_ = folder_.Folder();
};

TEST_F(FilesTest, DataAndDataNameTheSameFolder)
{
    ASSERT_TRUE(platform::CreateDir(Path("data/graphics")));
    ASSERT_TRUE(platform::WriteFileSafely(Path("data/graphics/x.png"), std::string("abc")));
    EXPECT_EQ(platform::FileType(Path("Data/graphics/x.png")), platform::FileKind::File);
    EXPECT_EQ(platform::FileType(Path("DATA/Graphics")), platform::FileKind::Folder);
    // A new file below a folder asked for in other case lands in the existing folder.
    ASSERT_TRUE(platform::WriteFileSafely(Path("Data/new.txt"), std::string("n")));
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "new.txt"));
    EXPECT_EQ(platform::FileType(Path("Data/missing/x")), platform::FileKind::None);
}

TEST_F(FilesTest, SafeWriteReplacesWholeFileAndLeavesNoTemporary)
{
    const std::string file = Path("save.dat");
    ASSERT_TRUE(platform::WriteFileSafely(file, std::string("first version, long")));
    ASSERT_TRUE(platform::WriteFileSafely(file, std::string("second")));
    const auto bytes = platform::ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    EXPECT_EQ(platform::ReadDir(root_.string())->size(), 1u);
    // A folder that does not exist fails without creating anything.
    EXPECT_FALSE(platform::WriteFileSafely(Path("nowhere/save.dat"), std::string("x")));
}

// The file layer's own promise, at every point a save can stop: a death
// leaves the old file whole beside a temporary that the next start removes;
// a full disk or a read-only folder leaves the old file whole, no temporary,
// and a reason.
TEST_F(FilesTest, SafeWriteStoppedAnywhereLeavesTheOldFileWhole)
{
    const std::string file = Path("save.dat");
    const std::string before = "the old contents";
    const std::string after = "the new contents, somewhat longer";
    auto contents = [&]() {
        const auto bytes = platform::ReadWholeFile(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    };
    for (size_t n = 0; n <= after.size(); ++n) {
        ASSERT_TRUE(platform::WriteFileSafely(file, before));
        platform::InjectWriteFault(platform::WriteFault::Death, n);
        EXPECT_THROW(platform::WriteFileSafely(file, after), platform::SimulatedDeath) << n;
        EXPECT_EQ(contents(), before) << n;
        const auto left = platform::ReadWholeFile(file + platform::SavingSuffix);
        ASSERT_TRUE(left) << n;
        EXPECT_EQ(std::string(left->begin(), left->end()), after.substr(0, n));
        EXPECT_EQ(platform::RemoveInterruptedSaves(root_.string()), 1) << n;
        EXPECT_EQ(*platform::ReadDir(root_.string()), std::vector<std::string>{"save.dat"}) << n;

        platform::InjectWriteFault(platform::WriteFault::DiskFull, n);
        std::string reason;
        const bool written = platform::WriteFileSafely(file, after, &reason);
        // A disk that fills up only after the last byte is not full.
        EXPECT_EQ(written, n == after.size()) << n;
        EXPECT_EQ(contents(), written ? after : before) << n;
        EXPECT_EQ(reason, written ? "" : "No space left on device") << n;
        EXPECT_EQ(platform::ReadDir(root_.string())->size(), 1u) << n;
    }
    platform::InjectWriteFault(platform::WriteFault::ReadOnly);
    std::string reason;
    EXPECT_FALSE(platform::WriteFileSafely(file, before, &reason));
    EXPECT_EQ(reason, "Read-only file system");
    EXPECT_EQ(contents(), after);
    // A fault strikes one save only.
    EXPECT_TRUE(platform::WriteFileSafely(file, before));
    EXPECT_EQ(contents(), before);
}

TEST_F(FilesTest, InterruptedSavesAreTheOnlyFilesRemovedAtStart)
{
    for (const char* name : {"a.dat", "a.dat.saving", "hs.hsdat.saving", "saving", "notes.saving.txt"})
        ASSERT_TRUE(platform::WriteFileSafely(Path(name), std::string("x")));
    ASSERT_TRUE(platform::CreateDir(Path("folder.saving")));
    EXPECT_EQ(platform::RemoveInterruptedSaves(root_.string() + "/"), 2);
    auto names = *platform::ReadDir(root_.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "folder.saving", "notes.saving.txt", "saving"}));
    EXPECT_EQ(platform::RemoveInterruptedSaves(Path("missing")), 0);
}

TEST_F(FilesTest, SaveFailuresGoToTheHandler)
{
    std::vector<std::string> told;
    platform::SetSaveFailureHandler([&](const std::string& message) { told.push_back(message); });
    platform::ReportSaveFailure("Could not save x");
    platform::SetSaveFailureHandler(nullptr);
    platform::ReportSaveFailure("nobody listens");  // no handler, no system: nothing happens
    EXPECT_EQ(told, std::vector<std::string>{"Could not save x"});
}

TEST_F(FilesTest, SafeWriteThroughALinkReplacesTheLinkedFile)
{
    namespace fs = std::filesystem;
    fs::create_directories(root_ / "kept");
    fs::create_directories(root_ / "game");
    struct Case {
        const char* what;
        fs::path link;
        fs::path pointsTo;  // as the link holds it
        fs::path file;      // the file that must receive the bytes
        bool fileExists;
    };
    const Case cases[] = {
        {"relative link", "game/a.ini", "../kept/a.ini", "kept/a.ini", true},
        {"absolute link", "game/b.ini", root_ / "kept/b.ini", "kept/b.ini", true},
        {"link to a link", "game/c.ini", "c2.ini", "kept/c.ini", true},
        {"link to a file not made yet", "game/d.ini", "../kept/d.ini", "kept/d.ini", false},
    };
    fs::create_symlink("../kept/c.ini", root_ / "game/c2.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fileExists) {
            ASSERT_TRUE(platform::WriteFileSafely((root_ / c.file).string(), std::string("old")));
        }
        fs::create_symlink(c.pointsTo, root_ / c.link);
        ASSERT_TRUE(platform::WriteFileSafely((root_ / c.link).string(), std::string("new")));
        EXPECT_TRUE(fs::is_symlink(root_ / c.link));
        EXPECT_EQ(fs::read_symlink(root_ / c.link), c.pointsTo);
        const auto bytes = platform::ReadWholeFile((root_ / c.file).string());
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "new");
    }
    EXPECT_TRUE(fs::is_symlink(root_ / "game/c2.ini"));
    // Nothing but the files and the links: no temporary left anywhere.
    EXPECT_EQ(platform::ReadDir(Path("kept"))->size(), 4u);
    EXPECT_EQ(platform::ReadDir(Path("game"))->size(), 5u);

    // Links that go round in a circle name no file: nothing is written.
    fs::create_symlink("loop2.ini", root_ / "game/loop1.ini");
    fs::create_symlink("loop1.ini", root_ / "game/loop2.ini");
    std::string reason;
    EXPECT_FALSE(platform::WriteFileSafely(Path("game/loop1.ini"), std::string("x"), &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(fs::is_symlink(root_ / "game/loop1.ini"));
}

TEST(StreamTest, LinesIntegersAndShortReads)
{
    platform::MemoryStream out;
    out.WriteLine("KEY=1");
    out.WriteInt(-2);
    out.WriteInt(300);
    EXPECT_EQ(out.Data().size(), 7u + 8u);
    EXPECT_EQ(out.Data()[5], '\r');

    platform::MemoryStream in(out.Data());
    EXPECT_EQ(in.ReadLine(), "KEY=1");
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadInt(), 300);
    EXPECT_TRUE(in.Eof());
    EXPECT_THROW(in.ReadInt(), platform::StreamError);

    platform::MemoryStream lf(std::string("a\nb\r\nc"));
    EXPECT_EQ(lf.ReadLine(), "a");
    EXPECT_EQ(lf.ReadLine(), "b");
    EXPECT_EQ(lf.ReadLine(), "c");
    // A length from a damaged file larger than what is left is refused before
    // anything is allocated.
    platform::MemoryStream small(std::string("xy"));
    EXPECT_THROW(small.ReadBytes(size_t{1} << 40), platform::StreamError);
}

}  // namespace
