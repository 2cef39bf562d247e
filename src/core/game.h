#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/game_audio.h"
#include "config/ini_file.h"
#include "core/fixed_rate_logic.h"
#include "platform/system.h"
#include "screens/exit_screen.h"
#include "screens/game_fade.h"
#include "screens/screen.h"
#include "ui/mouse_pointer.h"
#include "ui/sprite.h"

namespace platform {
class Image;
}
struct PlayerFolders;

// The game object: configuration, display and window state, the current
// screen and the change in progress, pause and focus, and the frame itself
// (events, framework keys, fixed-rate logic ticks, drawing). There is exactly
// one, the program-wide Game. Its sound and music half is TGameAudio.
class TGame : public TGameAudio {
public:
    TGame();
    virtual ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // Fields, in the order the configuration and the rest of the game know
    // them.
    TIniFile Ini;
    int FullScreen = 1;
    int ForceWindowedMode = 0;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0;
    int GameRefreshRate = 0;
    int WindowHandle = 0;
    int WindowX = 0, WindowY = 0;
    int ClientX = 0, ClientY = 0;
    TScreen* CurrentTScreen = nullptr;
    TScreen* DestinationTScreen = nullptr;
    TScreen* LastTScreen = nullptr;
    int VSync = 1;
    int FadeOnExit = 1;
    int Driver = 0;
    int DesktopWidth = 0, DesktopHeight = 0;
    int FullScreenProcess = 0, FullScreenThread = 0, WindowedProcess = 0, WindowedThread = 0;

    // Folders
    int UseCorrectPath = 1;
    std::string SubPath = "Brackenvale/My Game/";
    std::string DataPrefix;
    std::string ImagePath;
    std::string SoundPath;
    std::string MusicPath;
    std::string MenuPath;
    std::string ProfilePath;
    std::string TextPath;
    // The desktop's other two folders for the player's files (SubPath is
    // the configuration's): the records and statistics beside the profiles,
    // and the markers a run leaves for the next.
    std::string DataPath;
    std::string StatePath;

    // The picture shown over the screen while paused or suspended, centred.
    std::shared_ptr<TSprite> SpritePaused;
    int FirstTime = 1;
    int InstantExit = 0;
    int Fade = 1;
    int Particles = 80;
    int PortalSplash = 0, PortalSplash2 = 0, IntroShow = 0;
    int Paused = 0;
    int DimWhenPaused = 1;
    int PauseOnLossOfFocus = 0;
    int PausedMusicState = 1, PausedSpeechState = 1;
    int Suspended = 0;
    // Milliseconds the game has spent paused or suspended since it started,
    // counting the pause still running; screens that time the player take
    // the growth of this out of their clocks.
    int32_t PausedMs() const;
    int BlockKeys = 0;
    int TerminatedEvent = 0;
    int SuspendedEvent = 0;
    int IgnoreEscapeKey = 0;
    int IgnoreFrameworkKeys = 0;
    int IgnorePauseKey = 0;
    int IgnoreDebugKey = 0;
    std::string OSVersion = "Mac OSX";
    TFixedRateLogic FixedRateLogic;
    TExitScreen ExitScreen;
    TGameFade GameFade;
    TMousePointer Mouse;
    std::string ProfileName;
    int Region = 0, SubRegion = 0;

    // Start-up: configuration and folders.
    virtual int Init(int soundDriverChoice);
    // Start-up: the sound device and the game's own channels. Opening the
    // device takes a while, so it comes after the window is shown.
    int OpenSound();
    // --fullscreen or --windowed: the display mode of this run, while the
    // configuration file keeps the player's setting. Once the player
    // switches the mode during the run, the file gets the new one as ever.
    void SetFullScreenForThisRun(bool full);
    // Configuration.
    virtual int IniFill();
    virtual int IniExtract();
    virtual int IniUpdate(int changed);
    static int MakeGoodExit(const std::string& statePath);
    virtual int CheckGoodExit();
    // Display and window.
    virtual int GraphicsCreate();
    virtual int SetPriority();
    virtual int ToggleFullScreen();
    virtual int CheckWindow();
    virtual int SetWindowCoords();
    virtual int SetClientCoords();
    virtual int GameTerminated();
    virtual int SpritePausedCreate(std::shared_ptr<TGameImage> image);
    virtual int ShowPaused();
    // Folders.
    virtual int SetDefaultPaths();
    virtual int SetSubPath(const std::string& path);
    virtual int SetSubPathWrapper(const std::string& path);
    // The default data folders, then SubPath, ProfilePath, DataPath and
    // StatePath from the player's folders (the profiles are kept in the
    // data folder itself).
    void SetPlayerFolders(const PlayerFolders& folders);
    virtual int ApplySubPath();
    virtual int SetImagePath(const std::string& path);
    virtual int SetSoundPath(const std::string& path);
    virtual int SetMusicPath(const std::string& path);
    virtual int SetMenuPath(const std::string& path);
    virtual int SetProfilePath(const std::string& path);
    virtual int SetTextPath(const std::string& path);
    // Frame.
    virtual int ReadKeys();
    virtual int SetFlipSync();
    virtual int Pause();
    virtual int UnPause();
    virtual int Fading();
    virtual int MainLogicLoop();
    virtual int LogicWrapper();
    virtual int DoPeekEvent();
    virtual int ScreenDraw();
    virtual int PostDraw();
    virtual int ScreenChange();
    float CalcAnimLength(int milliseconds) override;
    virtual float CalcAnimLengthFromFloat(float milliseconds);
    // Stops and drops every sound channel.
    virtual int Kill();

    // What the sound half asks of the game object.
    float EffectFadeRatio() override;
    void AudioSettingsChanged(int changed) override;
    std::string MusicFolder() const override { return MusicPath; }
    std::string SoundFolder() const override { return SoundPath; }
    virtual int RestoreMouseCoords();

    // The framework configuration file, without ".ini": below SubPath, named
    // after the program.
    std::string ConfigBasePath() const;

    // A frame is drawn only when the picture may have changed: after any
    // event (input, or the window system asking for its picture again),
    // while something moves (the screen says what, see
    // TScreen::RedrawDueIn), when the screen, the pause or a fade changes,
    // and at the latest kRestRedrawMs after the last one, for whatever a
    // screen failed to foresee. In between the loop sleeps until an event or
    // the next frame is due, waking every kIdleWakeMs to keep the music fed.
    //
    // While the game is paused or in the background its logic stands still
    // and the screen is not asked: only events and a refresh every
    // kIdleRedrawMs draw.
    static constexpr int kRestRedrawMs = 1000;
    static constexpr int kIdleRedrawMs = 5000;
    static constexpr int kIdleWakeMs = 250;
    bool Idle() const { return logicStill_ && !GameFade.Active; }
    // Milliseconds until the next frame must be drawn; 0 or less: now.
    int FrameDueIn() const;
    // Draws and presents a frame whether or not one is due (ScreenDraw
    // draws only when one is).
    void DrawFrame();
    // The picture of the frame (screen, pause sign, fade, pointer) into the
    // back buffer, without presenting it or counting a frame. Drawing
    // changes no state, so painting twice gives the same picture.
    void Paint();
    // Frames drawn and frames left out because nothing changed, for the
    // benchmark and tests.
    long FramesDrawn() const { return framesDrawn_; }
    long FramesSkipped() const { return framesSkipped_; }

    // Files and folders dropped on the window, in the order they came, until
    // a screen takes them (the board selection imports them as boards).
    void DropFile(const std::string& path) { droppedFiles_.push_back(path); }
    bool HasDroppedFiles() const { return !droppedFiles_.empty(); }
    std::vector<std::string> TakeDroppedFiles() { return std::exchange(droppedFiles_, {}); }

protected:
    // Notes when a pause or a suspension begins and ends; run every tick
    // right after the events and keys are read.
    void TrackPause();

    // One logic tick. While paused or suspended the tick is skipped, except
    // during the first `graceMs` milliseconds after start-up; `clicks` is
    // updated right before the screen's logic.
    int RunTick(int graceMs, bool updateClicks);
    // A fade-out to the exit screen is running or has just ended.
    bool Leaving() const;

private:
    // The held-back event, else the system's next one.
    bool NextEvent(platform::System& system, platform::Event& event);
    // Sleeps until an event or the next frame is due.
    void IdleWait();
    // The player holds a button or a key: what that drives is drawn as it
    // goes.
    bool InputHeld() const;
    // When the picture next changes by itself, the game's own part (a fade,
    // the pointer's sparkles, the slow refresh) and the screen's.
    int ScreenDueIn(int sinceFrameMs) const;
    // For the benchmark: notes each screen's first frame, and once a second
    // the frames drawn so far.
    void TraceFrame();

    int runFullScreen_ = -1;         // the mode the command line asked for; -1: none
    int configuredFullScreen_ = 1;   // ... and the configuration's, kept for its file
    bool logicStill_ = false;     // the last tick skipped the screen's logic
    bool altEnterPressed_ = false; // Enter went down while Alt was held
    // An event taken from the system that waits for the next tick.
    std::optional<platform::Event> heldBack_;
    std::vector<std::string> droppedFiles_;
    unsigned eventsSeen_ = 0;     // events read from the system so far
    unsigned eventsAtFrame_ = 0;  // ... when the last frame was drawn
    int lastFrameAt_ = 0;         // clock when the last frame was drawn
    bool idleFrameShown_ = false; // the last frame was drawn while idle
    bool frameShown_ = false;     // a frame has been drawn at all
    const TScreen* screenAtFrame_ = nullptr;  // the screen the last frame showed
    // The loop slept or left a frame undrawn since the last frame: the time
    // that passed is owed to the logic as it is, without the smoothing meant
    // for drawn frames.
    bool rested_ = false;
    int nextFrameAt_ = 0;  // clock when the next frame is due, as foreseen by the last
    long framesDrawn_ = 0;
    const TScreen* tracedScreen_ = nullptr;
    int tracedAt_ = 0;
    long framesSkipped_ = 0;
    int32_t pausedBefore_ = 0;     // ms of the pauses that have ended
    int32_t pauseStartedAt_ = 0;   // clock time the running pause began
    bool pauseRunning_ = false;
};

// The game's object: the framework's, with the game's own logic step.
class TPelorinGame : public TGame {
public:
    // The framework's tick, plus the double-click tracker, and the first
    // five seconds of the run (the title coming up) run even when the game
    // starts paused or without the focus.
    int LogicWrapper() override;
};

// The one game object, created by start-up.
extern TPelorinGame* Game;

// Folder path with "/" appended unless it already ends in "/" or "\".
std::string AddSlash(const std::string& path);
