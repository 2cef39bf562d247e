#include "app/startup.h"

#include "app/program_world.h"
#include "base/error.h"
#include "base/globals.h"
#include "config/ini_file.h"
#include "core/game.h"
#include "core/input.h"
#include "core/player_files_move.h"
#include "core/window_size.h"
#include "files/game_options.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/system.h"

namespace {

platform::System* SystemOrNull()
{
    return platform::Get().system;
}

constexpr int kDecodedPerGap = 8;

void MainLoop(TProgramWorld& world)
{
    bool decoding = true;
    for (;;) {
        // Another start of the game while this one runs shows this window.
        if (platform::TakeRaiseRequest(kInstanceLockName)) {
            platform::Trace("raise");
            if (platform::System* system = SystemOrNull()) system->RaiseWindow();
        }
        if (Game->MainLogicLoop() == -1) return;
        Game->ScreenDraw();
        // What start-up put off is decoded a few pictures at a time in the
        // gaps: after the first frame, while no frame is due. A handful
        // keeps the next frame and the player's input waiting no more than
        // a few milliseconds, and the lot is done within a second or two.
        for (int i = 0; i < kDecodedPerGap && decoding && Game->FramesDrawn() > 0 && Game->FrameDueIn() > 0; ++i)
            decoding = world.DecodeAhead();
    }
}

}  // namespace

std::string TopLevelReportText(std::exception_ptr error, int step)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        if (step != 0) return "(" + std::to_string(step) + ") " + e.what();
        return e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void TopLevelReport(std::exception_ptr error)
{
    const std::string text = TopLevelReportText(error, StartupStep);
    if (platform::Graphics* graphics = platform::Get().graphics) graphics->Close();
    if (platform::System* system = SystemOrNull()) {
        system->ShowPointer(true);
        system->FatalMessageBox("Orielwyn", text);
    }
}

void ShutDown()
{
    // Each step on its own: a failing one must not keep the others, or the
    // end of the program, from happening.
    try {
        if (Game) TGame::MakeGoodExit(Game->StatePath);
    } catch (...) {
    }
    try {
        platform::Graphics* graphics = platform::Get().graphics;
        platform::System* system = SystemOrNull();
        if (Game && !Game->FullScreen && graphics && graphics->IsOpen() && system)
            KeepWindowSize(*system, Game->SubPath);
    } catch (...) {
    }
    try {
        if (Game) Game->Kill();
    } catch (...) {
    }
    try {
        if (platform::System* system = SystemOrNull()) system->ShowPointer(true);
    } catch (...) {
    }
    try {
        // Only once start-up got as far as naming the file.
        if (OptionsIni && !OptionsIni->FileName.empty()) SaveOptions();
    } catch (...) {
    }
}

int RunGame(const TWorldPlaces& places)
{
    platform::System* system = SystemOrNull();

    FlushKeys();
    if (system) system->SetWindowTitle("Orielwyn");
    // A second copy shows the first one's window and ends, before it opens
    // a window of its own.
    if (platform::AcquireInstanceLock(kInstanceLockName) == platform::InstanceLockResult::HeldElsewhere) {
        platform::AskHolderToRaise(kInstanceLockName);
        return 0;
    }

    // The files of an older version move to the desktop's folders first.
    const PlayerFilesMove::Outcome moved = MoveOldPlayerFiles();
    const std::string note = PlayerFilesMove::Message(moved, OldPlayerFolder());
    if (!note.empty() && system) system->MessageBox("Orielwyn", note);

    platform::Rng().Seed(static_cast<uint32_t>(platform::Get().clock->Millisecs()));

    // ShutDown still needs the game object and the options, so the world
    // goes only after it.
    TProgramWorld world;
    // A run that ended in a reported error says so to whoever started it.
    int code = 0;
    try {
        world.Start(places);
        MainLoop(world);
    } catch (...) {
        TopLevelReport(std::current_exception());
        code = 1;
    }
    ShutDown();
    return code;
}
