// A cleared board: applause and stars, the won record, the high-score name,
// the end-of-level menu and the way on to the next board.
#include <cctype>

#include "base/globals.h"
#include "core/game.h"
#include "effects/particle.h"
#include "files/file_error.h"
#include "files/high_score_list.h"
#include "game/end_level_menu.h"
#include "game/game_screen.h"
#include "game/game_statistics.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/random.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/dialog_functions.h"
#include "ui/dialog_text_input.h"
#include "ui/menu.h"

namespace {
constexpr int kStars = 50;

int32_t LastBurstTime = 0;  // clock time of the last burst of stars

std::string BuiltInBoardPath(int number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return Game->DataPrefix + "boards/" + digits + ".board";
}

// The built-in boards are numbered from 001 without a gap.
int CountBuiltInBoards()
{
    int count = 0;
    while (platform::FileType(BuiltInBoardPath(count + 1)) == platform::FileKind::File) ++count;
    return count;
}

// The leading number of a board file's name ("012" in ".../boards/012.board");
// 0 when the name does not start with one.
int LeadingBoardNumber(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    int number = 0;
    for (const char c : file) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
        number = number * 10 + (c - '0');
        if (number > 100000) break;
    }
    return number;
}
}  // namespace

void TGameScreen::CheckFinished()
{
    if (Finished() || Editing() || Mahjong->IsPuzzleComplete() == 0) return;
    State->StartFinished();
    PuzzleMenu->ClearStates();
    CelebrationParticles = std::make_unique<TParticleList>();
    // The first burst comes at once, whatever the clock read at the last one
    // (a test's world starts its clock afresh).
    LastBurstTime = BoardNow() - 750;
    StopPlayTime();
    PlaySound("applause");
    Mahjong->AddBoardAsWon();
    CountGameWon();
    const int position = HighScoreList->GetPosition(Mahjong->score);
    if (position > 0) {
        NameInput = NumberInputDialog(0, position, GameString("Highscore Place"));
        NameInput->Start();
    } else {
        State->disableButtons = 0;
        endLevelMenu->Init(-1, -1);
    }
}

void TGameScreen::ManageCelebration()
{
    if (!CelebrationParticles) return;
    const int32_t now = BoardNow();
    // A new wait is drawn every tick, so the bursts come irregularly.
    if (Finished() && now - LastBurstTime >= platform::Rng().Rand(250, 750)) {
        LastBurstTime = now;
        const int y = platform::Rng().Rand(100, ScreenHeight - 100);
        const int x = platform::Rng().Rand(100, ScreenWidth - 100);
        ParticleBurst(static_cast<float>(x), static_cast<float>(y), ImageBank1->Find("particle2"), kStars);
    }
    CelebrationParticles->Move();
}

void TGameScreen::ManageEndLevelMenu()
{
    if (!Finished() || !ButtonsEnabled()) return;
    // Only a built-in board dealt from its file has a next one.
    endLevelMenu->Logic(Mahjong->boardType == 1 && State->isSaveGame == 0 ? 1 : 0, 1, 1);
    switch (endLevelMenu->Selected) {
    case 1: NextBoard(); break;
    case 2:
        State->isReShuffling = 0;
        AskYesNo(RestartInput, "Restart Puzzle");
        break;
    case 3: AskYesNo(QuitInput, "Exit Playing"); break;
    default: break;
    }
}

void TGameScreen::NextBoard()
{
    TMahjong& m = *Mahjong;
    const std::string played = m.filename;
    const int number = LeadingBoardNumber(played);
    if (number > 0) m.filename = BuiltInBoardPath(number < CountBuiltInBoards() ? number + 1 : 1);
    // A board that cannot be dealt leaves the cleared one and its name.
    if (!DealAgain()) m.filename = played;
}

bool TGameScreen::DealAgain()
{
    int dealt = 0;
    try {
        dealt = Mahjong->MakeBoard();
    } catch (const TFileError& error) {
        ShowTextMessage(error.what());
        return false;
    }
    if (dealt != 1) {
        ShowTextMessage(GameString("Not Solvable"));
        return false;
    }
    FadeTo(GameScreen);
    ResetPlayTime();
    CountGameStarted();
    State->isReShuffling = 0;
    platform::Trace("deal " + std::to_string(Mahjong->dealNumber));
    return true;
}

void TGameScreen::FadeTo(TScreen* destination)
{
    Game->DestinationTScreen = destination;
    Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, nullptr, 1);
}
