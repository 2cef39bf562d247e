// Numbered deals: a layout and a number give one deal, whatever the clock,
// the machine or the build; restart keeps the number, a reshuffle draws
// another.
#include <string>
#include <vector>

#include "board_fixture.h"
#include "model/deal_random.h"
#include "model/solution.h"
#include "solution_replay.h"

namespace dealnumbertest {

struct Anchor {
    int x, y, d;
};

// A small board of two layers: 24 tiles below, 8 above.
std::vector<Anchor> Pyramid()
{
    std::vector<Anchor> cells;
    for (int y = 0; y <= 4; y += 2)
        for (int x = 0; x <= 14; x += 2) cells.push_back({x, y, 0});
    for (int x = 3; x <= 9; x += 2) cells.push_back({x, 1, 1});
    for (int x = 3; x <= 9; x += 2) cells.push_back({x, 3, 1});
    return cells;
}

class DealNumberTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        m->filename = "pyramid.board";
        m->layoutReader = [this](TMahjong& board, const std::string&) {
            for (const Anchor& a : layout) {
                TCell& cell = board.board[a.x][a.y][a.d];
                if (cell.tile < 0) ++board.numActiveTiles;
                cell.tile = 1;
            }
        };
    }
    // Deals the board as the board selection does, with `number` (0: a new one).
    std::vector<int> Deal(uint32_t number)
    {
        state.isReShuffling = 0;
        m->chosenDealNumber = number;
        EXPECT_EQ(m->MakeBoard(), 1);
        state.StopBuildingLevel();
        return Faces();
    }
    std::vector<int> Faces() const
    {
        std::vector<int> faces;
        for (const Anchor& a : layout) faces.push_back(m->board[a.x][a.y][a.d].tile);
        return faces;
    }
    std::vector<Anchor> layout = Pyramid();
};

TEST(DealRandom, GivesTheSameNumbersForEverAndStaysInItsRange)
{
    // Pinned: a change here changes every numbered deal players know.
    DealRandom one(1);
    EXPECT_EQ(one.Next(), 2179731359u);
    EXPECT_EQ(one.Next(), 1798631222u);
    EXPECT_EQ(one.Next(), 3171039807u);
    DealRandom last(kMaxDealNumber);
    EXPECT_EQ(last.Next(), 1008547762u);

    DealRandom random(77);
    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) {
        const int v = random.Rand(3, 8);
        ASSERT_TRUE(v >= 3 && v <= 8) << v;
        ++seen[v - 3];
    }
    for (const int count : seen) EXPECT_GT(count, 850) << "every value comes about as often";
}

TEST(DealRandom, TypedNumbersAreReadOrRefused)
{
    const struct {
        const char* typed;
        uint32_t number;  // 0: refused
    } cases[] = {
        {"1", 1}, {"4242", 4242}, {" 0012 ", 12}, {"9999999", 9999999}, {"0", 0}, {"", 0}, {"   ", 0},
        {"10000000", 0}, {"12a", 0}, {"-5", 0}, {"+5", 0}, {"1 2", 0},
    };
    for (const auto& c : cases) {
        const auto number = ParseDealNumber(c.typed);
        EXPECT_EQ(number.value_or(0), c.number) << '"' << c.typed << '"';
    }
}

TEST_F(DealNumberTest, TheSameNumberGivesTheSameDealAtAnyTime)
{
    clock.Set(5000);
    const auto first = Deal(4242);
    EXPECT_EQ(m->dealNumber, 4242u);
    EXPECT_EQ(m->chosenDealNumber, 0u) << "the number is used up";
    clock.Set(987654);
    EXPECT_EQ(Deal(4242), first);
    EXPECT_EQ(ReplaySolution(*m, state), "") << "a numbered deal clears by its solution";
    clock.Set(5000);
    EXPECT_NE(Deal(4243), first);
}

TEST_F(DealNumberTest, AGoldenDealStaysAsItIs)
{
    // The deal of number 4242 on this layout, pinned: if a change of the
    // generator, the compiler or the platform alters it, players' numbers no
    // longer give the deals they wrote down.
    const std::vector<int> golden = {41,  238, 52, 190, 60,  225, 160, 55, 272, 166, 218, 60, 52,  166, 200, 238,
                                     269, 56,  190, 56, 218, 160, 269, 55, 243, 272, 3,   41, 3, 200, 225, 243};
    EXPECT_EQ(Deal(4242), golden);
}

TEST_F(DealNumberTest, ANewDealDrawsANumberFromTheClockAndRestartKeepsIt)
{
    clock.Set(5000);
    const auto first = Deal(0);
    const uint32_t number = m->dealNumber;
    EXPECT_GE(number, 1u);
    EXPECT_LE(number, kMaxDealNumber);
    // Within the same millisecond the same number comes, and so the same deal.
    clock.Set(5000);
    EXPECT_EQ(Deal(0), first);
    EXPECT_EQ(m->dealNumber, number);
    // The drawn number deals as the typed one does.
    clock.Set(77);
    EXPECT_EQ(Deal(number), first);

    // Two pairs taken, then restart: the deal and its number come back.
    for (int i = 0; i < 4; i += 2) {
        const TUndo& a = m->solution->history[i];
        const TUndo& b = m->solution->history[i + 1];
        m->selectTile(a.x, a.y, a.d);
        m->selectTile(b.x, b.y, b.d);
    }
    LandFlights();
    ASSERT_NE(Faces(), first);
    m->ResetBoard();
    EXPECT_EQ(Faces(), first);
    EXPECT_EQ(m->dealNumber, number);
}

TEST_F(DealNumberTest, AReshuffleDrawsANewNumberThatDealsAsTypedWould)
{
    clock.Set(5000);
    const auto first = Deal(0);
    const uint32_t number = m->dealNumber;
    // Even in the same millisecond the reshuffle's number is a new one.
    state.isReShuffling = 1;
    ASSERT_EQ(m->MakeBoard(), 1);
    state.StopBuildingLevel();
    const uint32_t reshuffled = m->dealNumber;
    EXPECT_NE(reshuffled, number);
    const auto shuffled = Faces();
    EXPECT_NE(shuffled, first);
    // Starting the board with that number gives the reshuffled deal.
    EXPECT_EQ(Deal(reshuffled), shuffled);
}

TEST_F(DealNumberTest, AFailedDealKeepsTheNumberOfTheBoardThatWasThere)
{
    Deal(31337);
    layout.push_back({20, 10, 0});  // an odd count cannot be dealt
    m->chosenDealNumber = 555;
    EXPECT_EQ(m->MakeBoard(), 0);
    EXPECT_EQ(m->dealNumber, 31337u);
    EXPECT_EQ(m->chosenDealNumber, 0u) << "a typed number is not kept for a later deal";
}

TEST_F(DealNumberTest, TheEditorsBoardHasNoNumber)
{
    Deal(31337);
    state.StartCustom();
    ASSERT_EQ(m->MakeBoard(), 1);
    EXPECT_EQ(m->dealNumber, 0u);
    state.StopCustom();
}

}  // namespace dealnumbertest
