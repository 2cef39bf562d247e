#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/error.h"
#include "base/globals.h"
#include "files/files_context.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"
#include "support/temp_folder.h"

// A board model with its flags, a game around it that hears no input, a
// manual clock and a folder of its own for the player's files, all fresh
// for every test.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<fixtures::TempFolder>();
        root_ = folder_->Folder();
        savedContext_ = FilesContext();
        FilesContext().profilePath = root_.string() + "/";
        FilesContext().text = nullptr;
        savedClock_ = platform::Get().clock;
        platform::Get().clock = &clock;
        Delta = 1.0f;  // whole 5 ms logic ticks
        m = std::make_unique<TMahjong>();
        m->Init();
        m->SetHost(&host);
        State = &state;
        Mahjong = m.get();
        m->ClearPuzzle();
    }
    void TearDown() override
    {
        State = nullptr;
        Mahjong = nullptr;
        platform::Get().clock = savedClock_;
        FilesContext() = savedContext_;
        folder_.reset();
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

    platform::ManualClock clock{1000};
    TBoardHost host;
    TState state;
    std::unique_ptr<TMahjong> m;

private:
    std::unique_ptr<fixtures::TempFolder> folder_;
    std::filesystem::path root_;
    TFilesContext savedContext_;
    platform::Clock* savedClock_ = nullptr;
};
