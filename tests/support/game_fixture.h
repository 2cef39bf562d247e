#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/program_world.h"
#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace testsupport {

// A game object on the headless platform, with a scratch folder as its
// shared folder. The logic timer is set up as start-up leaves it.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<fixtures::TempFolder>();
        root_ = folder_->Folder();
        // The objects start-up makes first (pointer clicks, banks, options
        // files, screens); the world puts every global back at the end.
        world_ = std::make_unique<TProgramWorld>();
        UseGame(std::make_unique<TPelorinGame>());
    }

    void TearDown() override
    {
        world_.reset();
        folder_.reset();
    }

    // Makes `game` the game object, with the scratch folder as its shared
    // folder and the window and logic timer as start-up leaves them.
    void UseGame(std::unique_ptr<TPelorinGame> game)
    {
        world_->AdoptGame(std::move(game));
        Game->UseCorrectPath = 0;
        Game->SubPath = root_.string() + "/";
        Game->DataPath = Game->SubPath;
        Game->StatePath = Game->SubPath;
        Game->Ini.FileName = Path("orielwyn");
        Game->SetWindowCoords();
        Game->SetClientCoords();
        Game->FixedRateLogic.Create();
        Game->FixedRateLogic.Init();
    }

    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
    void WriteFile(const std::string& rel, const std::string& bytes) const
    {
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& rel) const
    {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(root_ / rel); }

    // One frame of `ms` milliseconds: the clock moves, then the loop runs.
    int Frame(int ms)
    {
        headless_.clock.Advance(ms);
        return Game->MainLogicLoop();
    }

    platform::HeadlessPlatform headless_;
    std::unique_ptr<fixtures::TempFolder> folder_;
    std::filesystem::path root_;
    std::unique_ptr<TProgramWorld> world_;
};

}  // namespace testsupport
