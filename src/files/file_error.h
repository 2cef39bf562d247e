#pragma once
#include <stdexcept>
#include <string>

// A board file or saved game that cannot be opened or is damaged. The
// reader that raises it has left the board model and the file as they
// were, so the screen that asked for the file shows what() (which names
// the file and the fault) and carries on.
class TFileError : public std::runtime_error {
public:
    TFileError(std::string path, const std::string& text) : std::runtime_error(text), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
