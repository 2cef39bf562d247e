#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/program_world.h"
#include "base/error.h"
#include "base/globals.h"
#include "files/files_context.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"
#include "support/restore.h"
#include "support/temp_folder.h"

// A board model with its flags, a game around it that hears no input, a
// manual clock and a folder of its own for the player's files, all fresh
// for every test.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FilesContext().profilePath = root_.string() + "/";
        Delta = 1.0f;  // whole 5 ms logic ticks; the world's end sets it back
        m->SetHost(&host);
        m->ClearPuzzle();
    }

    std::string Path(const std::string& name) const { return (root_ / name).string(); }
    std::string ReadText(const std::string& name) const
    {
        const auto bytes = platform::ReadWholeFile(Path(name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
    }
    void WriteText(const std::string& name, const std::string& text) const
    {
        ASSERT_TRUE(platform::WriteFileSafely(Path(name), text));
    }

private:
    fixtures::TempFolder folder_;
    std::filesystem::path root_ = folder_.Folder();

protected:
    platform::ManualClock clock{1000};
    testsupport::Restore<platform::Clock*> clockInUse_{platform::Get().clock, &clock};
    TBoardHost host;
    // The world's end clears the files context with the rest.
    TProgramWorld world_;
    TMahjong* const m = &world_.MakeBoardModel();
    TState& state = *State;
};
