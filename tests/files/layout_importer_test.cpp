// Importing other games' files as the player's own boards: what is written,
// under which name, and that a refused board leaves the player's folder as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/layout_importer.h"
#include "import_files.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

using importfiles::LayoutOf;
using importfiles::Tile;

// Deals whatever `answer` says, and remembers what it was asked.
class ScriptedDeals : public DealTrial {
public:
    // Every layout is dealt unless a test swaps in its own answer, so only the test that sets this
    // to false meets a refusal from the deal check.
    std::function<bool(const BoardLayout&)> answer = [](const BoardLayout&) { return true; };
    // Filled before the answer is given, so a refused layout is recorded too; each entry is the
    // layout exactly as the importer passed it.
    std::vector<BoardLayout> asked;
    bool Deals(const BoardLayout& layout) override
    {
        asked.push_back(layout);
        return answer(layout);
    }
};

// The files to import, written to a folder of their own by each test, and
// the player's boards folder.
class SourceFolder {
public:
    // Keeps only a reference, so the TempFolder must outlive this object; in LayoutImport the
    // folder member is declared before source, so it is built first and destroyed last.
    explicit SourceFolder(const fixtures::TempFolder& folder) : folder_(folder) {}
    // Every source file sits under "in/" of the temp folder, apart from the "profiles" boards
    // folder, so importing a source folder never walks the player's boards.
    std::string Path(const std::string& relative) const { return folder_.Path("in/" + relative); }
    void Write(const std::string& relative, const std::string& text) const { folder_.Write("in/" + relative, text); }

private:
    const fixtures::TempFolder& folder_;
};

class LayoutImport : public ::testing::Test {
protected:
    // A fatal assertion here stops the test before its body runs, so no test imports into a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(platform::CreateDir(boardsFolder)); }

    // Turns names relative to the source folder into full paths and builds a new LayoutImporter on
    // the boards folder and the scripted deals for each call.
    std::vector<ImportOutcome> Import(const std::vector<std::string>& relative)
    {
        std::vector<std::string> paths;
        for (const std::string& r : relative) paths.push_back(source.Path(r));
        return LayoutImporter(boardsFolder, deals).Import(paths);
    }
    // Sorted so a comparison does not depend on the order the folder is listed in; a folder that
    // cannot be read gives an empty list, the same as a folder with no boards.
    std::vector<std::string> BoardNames() const
    {
        auto names = platform::ReadDir(boardsFolder).value_or(std::vector<std::string>{});
        std::sort(names.begin(), names.end());
        return names;
    }
    // boardsFolder already ends in "/", so "Tower 2" gives ".../profiles/Tower 2.board".
    std::string BoardPath(const std::string& name) const { return boardsFolder + name + ".board"; }
    // "<missing>" never equals the bytes of a written board, so an expected board that was not
    // written fails the comparison with a readable value.
    std::string Board(const std::string& name) const
    {
        const auto bytes = platform::ReadWholeFile(BoardPath(name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }

    fixtures::TempFolder folder;
    // Built from folder, which is declared above it and therefore initialised first.
    const std::string boardsFolder = folder.Path("profiles") + "/";
    SourceFolder source{folder};
    ScriptedDeals deals;
    // The board most cases import; the expected file is WriteBoardFile(LayoutOf(small)), so every
    // format must read back to the same positions.
    const std::vector<Tile> small = importfiles::SmallBoard(4, 2);
};

TEST_F(LayoutImport, EveryFormatBecomesABoardFileOfTheSamePositionsUnderItsName)
{
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> files;  // written to the source folder
        std::string imported, name;
    };
    const std::vector<Case> cases = {
        {"a .layout file with its name beside it",
         {{"winds.layout", importfiles::Layout10(small, "\r\n")},
          {"winds.desktop", "[KMahjonggLayout]\nName=Four Winds\n"}},
         "winds.layout",
         "Four Winds"},
        {"a .layout file alone", {{"alone.layout", importfiles::Layout11(small, 20, 8, 2)}}, "alone.layout", "alone"},
        {"a .lay file", {{"x.lay", importfiles::Lay("Gate of Dragons", small)}}, "x.lay", "Gate of Dragons"},
        {"a .map file", {{"maps.map", importfiles::Map("Pyramid", small)}}, "maps.map", "Pyramid"},
        {"a triples list", {{"ox", importfiles::Triples(small)}}, "ox", "ox"},
        {"a triples list of another name", {{"ox.txt", importfiles::Triples(small)}}, "ox.txt", "ox"},
    };
    // All cases share one fixture and one boards folder, so each case must leave the folder as it
    // found it.
    for (const Case& c : cases) {
        // In the first case winds.desktop is written beside winds.layout and gives the name "Four
        // Winds"; alone.layout has no such file and is named from its file stem.
        for (const auto& [file, text] : c.files) source.Write(file, text);
        const std::vector<ImportOutcome> outcomes = Import({c.imported});
        ASSERT_EQ(outcomes.size(), 1u) << c.what;
        EXPECT_TRUE(outcomes[0].Imported()) << c.what << ": " << outcomes[0].Line();
        EXPECT_EQ(outcomes[0].name, c.name) << c.what;
        // A file holding one board gives "<full source path>: imported as <name>", for example
        // ".../in/x.lay: imported as Gate of Dragons".
        EXPECT_EQ(outcomes[0].Line(), source.Path(c.imported) + ": imported as " + c.name) << c.what;
        EXPECT_EQ(Board(c.name), WriteBoardFile(LayoutOf(small))) << c.what;
        // Without this, the "ox.txt" case would find "ox" already taken by the "ox" case.
        platform::DeleteFile(BoardPath(c.name));
    }
}

TEST_F(LayoutImport, ABoardOutsideOurGridIsWrittenMovedAsAWhole)
{
    // Rows 3 to 17 of a .lay file's 20: our grid's last row is 15.
    std::vector<Tile> low = importfiles::SmallBoard(0, 3);
    // These two tiles reach row 17, past the grid's last row 15, so the board cannot be kept where
    // it stands.
    low.push_back({0, 17, 0});
    low.push_back({2, 17, 0});
    source.Write("low.lay", importfiles::Lay("Low", low));
    ASSERT_TRUE(Import({"low.lay"})[0].Imported());
    std::vector<Tile> moved;
    // Each tile moves up 3 rows with x and layer kept, so rows 3..17 become 0..14 and the board's
    // shape is unchanged.
    for (const Tile& t : low) moved.push_back({t.x, t.y - 3, t.d});
    EXPECT_EQ(Board("Low"), WriteBoardFile(LayoutOf(moved)));
}

TEST_F(LayoutImport, EachMapOfAFileIsABoardAndAnUnnamedOneTakesTheFilesName)
{
    const std::string map = importfiles::Map("First", small);
    // Cuts the text before its closing tag so that two more maps can be added inside the same
    // root.
    std::string text = map.substr(0, map.rfind("</mahjongg>"));
    // The second map has no name and is given as a row; the third, "Odd", holds a single tile, an
    // odd count that cannot be paired.
    text += "<map><row y=\"0\" left=\"0\" right=\"3\"/></map>\n<map name=\"Odd\"><tile x=\"0\" y=\"0\"/></map>\n</mahjongg>\n";
    source.Write("set.map", text);
    const std::vector<ImportOutcome> outcomes = Import({"set.map"});
    ASSERT_EQ(outcomes.size(), 3u);
    // In a file of several boards each line names the board's position and its own name if it has
    // one; the unnamed second board takes the file stem and its position, "set 2".
    EXPECT_EQ(outcomes[0].Line(), source.Path("set.map") + " (board 1 \"First\"): imported as First");
    EXPECT_EQ(outcomes[1].Line(), source.Path("set.map") + " (board 2): imported as set 2");
    EXPECT_FALSE(outcomes[2].Imported());
    EXPECT_NE(outcomes[2].Line().find("set.map (board 3 \"Odd\"): refused: it holds an odd number"), std::string::npos)
        << outcomes[2].Line();
    // The refused third board leaves no file, while the other two are written.
    EXPECT_EQ(BoardNames(), (std::vector<std::string>{"First.board", "set 2.board"}));
}

TEST_F(LayoutImport, ATakenNameGetsANumberAndTheSameBoardIsNotWrittenTwice)
{
    // The player's own board of that name, in other letter case.
    const std::string own = WriteBoardFile(LayoutOf({{0, 0, 0}, {2, 0, 0}}));
    // "TOWER" differs from "Tower" only in letter case and holds another layout, so the name
    // counts as taken and the import becomes "Tower 2".
    ASSERT_TRUE(platform::WriteFileSafely(BoardPath("TOWER"), own));
    source.Write("tower.lay", importfiles::Lay("Tower", small));

    const auto first = Import({"tower.lay"});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Line(), source.Path("tower.lay") + ": imported as Tower 2");
    // Both imports in this call find the same layout already written as "Tower 2", so they report
    // alreadyThere rather than writing "Tower 3" or overwriting.
    const auto again = Import({"tower.lay", "tower.lay"});
    for (const ImportOutcome& outcome : again) {
        EXPECT_TRUE(outcome.Imported());
        EXPECT_TRUE(outcome.alreadyThere);
        EXPECT_EQ(outcome.Line(), source.Path("tower.lay") + ": imported as Tower 2 (it was there already)");
    }
    EXPECT_EQ(BoardNames(), (std::vector<std::string>{"TOWER.board", "Tower 2.board"}));
    // The player's own board keeps its bytes.
    EXPECT_EQ(Board("TOWER"), own);
}

TEST_F(LayoutImport, ARefusedBoardWritesNothingAndSaysWhichFileAndWhy)
{
    struct Case {
        std::string what, file, text, reason;
    };
    std::vector<Tile> wide = small;
    // With tiles at x 38 and 40 added, the board is too wide for the grid.
    wide.push_back({38, 0, 0});
    wide.push_back({40, 0, 0});
    const std::vector<Case> cases = {
        {"damaged", "cut.layout", importfiles::Layout10(small).substr(0, 900), "the file ends early"},
        {"too wide", "wide.map", importfiles::Map("Wide", wide), "too wide"},
        {"of no kind the game knows", "notes.txt", "a shopping list\n", "nothing in it is a board"},
        {"an unknown kind by its extension", "picture.png", "\x89PNG\r\n", "nothing in it is a board"},
        {"not there", "missing.lay", "", "no such file"},
    };
    for (const Case& c : cases) {
        // missing.lay is never written, so the importer is given a path with no file behind it.
        if (c.file != "missing.lay") source.Write(c.file, c.text);
        const auto outcomes = Import({c.file});
        ASSERT_EQ(outcomes.size(), 1u) << c.what;
        EXPECT_FALSE(outcomes[0].Imported()) << c.what;
        // rfind at position 0 checks that the line starts with the source path followed by ":
        // refused: ".
        EXPECT_EQ(outcomes[0].Line().rfind(source.Path(c.file) + ": refused: ", 0), 0u) << outcomes[0].Line();
        // The reason is also kept on its own in refusal, apart from the path.
        EXPECT_NE(outcomes[0].refusal.find(c.reason), std::string::npos) << c.what << ": " << outcomes[0].refusal;
    }
    // Five refused files leave the boards folder empty.
    EXPECT_TRUE(BoardNames().empty());
}

TEST_F(LayoutImport, ABoardTheDealGeneratorCannotDealIsRefused)
{
    // Refuses every layout, so an import that passes every other check is still refused.
    deals.answer = [](const BoardLayout&) { return false; };
    source.Write("stuck.lay", importfiles::Lay("Stuck", small));
    const auto outcomes = Import({"stuck.lay"});
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].refusal.find("deal generator cannot deal it"), std::string::npos) << outcomes[0].refusal;
    // It was asked about the board as it would be written.
    ASSERT_EQ(deals.asked.size(), 1u);
    // The layout checked equals LayoutOf(small), which is the board as it would be written.
    EXPECT_EQ(deals.asked[0], LayoutOf(small));
    EXPECT_TRUE(BoardNames().empty());
}

TEST_F(LayoutImport, ABoardThatCannotBeWrittenIsRefusedWithTheSystemsReason)
{
    source.Write("a.lay", importfiles::Lay("A", small));
    // The write failure is switched on here and off again at the next step, before any assertion
    // can end the test, so later tests write normally.
    platform::InjectWriteFault(platform::WriteFault::DiskFull, 100);
    const auto outcomes = Import({"a.lay"});
    platform::InjectWriteFault(platform::WriteFault::None);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].refusal.find("could not be written"), std::string::npos) << outcomes[0].refusal;
    // A write that fails leaves no board file behind.
    EXPECT_TRUE(BoardNames().empty());
}

TEST_F(LayoutImport, AFolderIsSearchedThroughForBoardFilesOnly)
{
    source.Write("set/a.layout", importfiles::Layout10(small));
    source.Write("set/a.desktop", "[KMahjonggLayout]\nName=Ay\n");
    source.Write("set/deeper/b.lay", importfiles::Lay("Bee", small));
    source.Write("set/deeper/c", importfiles::Triples(small));
    source.Write("set/README", "Layouts collected over the years.\n");
    source.Write("set/preview.png", "\x89PNG");
    // Like README and preview.png, this hidden .lay file gives no outcome in the lines checked
    // below.
    source.Write("set/.hidden.lay", importfiles::Lay("Hidden", small));
    // The folder is searched down into deeper/; the extensionless c is read as a triples list and
    // named c.
    const auto outcomes = Import({"set"});
    std::vector<std::string> lines;
    for (const ImportOutcome& outcome : outcomes) lines.push_back(outcome.Line());
    // The outcomes come in this order: a.layout, named by its .desktop file, then the files in
    // deeper/.
    EXPECT_EQ(lines, (std::vector<std::string>{source.Path("set") + "/a.layout: imported as Ay",
                                               source.Path("set") + "/deeper/b.lay: imported as Bee",
                                               source.Path("set") + "/deeper/c: imported as c"}));

    source.Write("empty/notes.txt", "nothing here\n");
    // A folder with no board file gives one refused outcome for the folder itself, not an empty
    // list.
    const auto none = Import({"empty"});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].Line(), source.Path("empty") + ": refused: the folder holds no board files");
}

TEST(BoardNameOf, KeepsTheNameButWhatAFileNameCannotHold)
{
    struct Case {
        std::string text, name;
    };
    const std::vector<Case> cases = {
        {"Four Winds", "Four Winds"},
        {"  spaced   out  ", "spaced out"},
        {"a/b\\c:d*e?f", "a b c d e f"},
        {"tab\there\x01", "tab here"},
        {"...hidden.", "hidden"},
        {"Caf\xC3\xA9 \xE6\x9C\xA8", "Caf\xC3\xA9 \xE6\x9C\xA8"},
        {"bad \xFF byte", "bad byte"},
        {std::string(50, 'x'), std::string(40, 'x')},
        {"???", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BoardNameOf(c.text), c.name) << c.text;
}

}  // namespace
