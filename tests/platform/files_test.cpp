#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/stream.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() /
                ("orielwyn_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }

    std::filesystem::path root_;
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
