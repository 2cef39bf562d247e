#pragma once
#include <string>

// The naming rules shared by the banks and the archive.

// ASCII letters a ... z to A ... Z; every other character stays as it is.
std::string UpperAscii(std::string text);
// A ... Z to a ... z only.
std::string LowerAscii(std::string text);
// The bank key of a file: backslashes become slashes, the folder part and
// the extension go, the rest is upper-cased ("Data/graphics/boardback.png"
// gives "BOARDBACK").
std::string ResourceKey(const std::string& path);
// The extension of the file name, without its dot; empty when the last dot
// is not after the last slash.
std::string FileExtension(const std::string& file);
// The file name with its extension (and dot) removed; folders stay.
std::string WithoutExtension(const std::string& file);
// `path` with "/" appended unless it already ends in "/" or "\".
std::string WithTrailingSlash(const std::string& path);
// Where a bank loads `file` from: path + file without its extension + "." +
// its own extension, or the bank's `ext` when it has none.
std::string ComposeBankPath(const std::string& path, const std::string& file, const std::string& ext);
