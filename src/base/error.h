#pragma once
#include <stdexcept>
#include <string>

// The runtime error every unrecoverable problem is raised as. It unwinds to
// the one handler around start-up and the main loop, which shows it with the
// number of the step in progress and ends the game through ShutDown.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
};

// Shows `text` in a message box, then raises it as a RuntimeError. The fatal
// flag is kept for the callers' sake: every report ends the game.
[[noreturn]] void ErrorMessage(const std::string& text, int fatal = 1);
