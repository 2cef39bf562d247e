#pragma once
#include <string>

class TGameText;
class TPakFileManager;

// The environment variable that overrides every other choice of language:
// a language code, or "pseudo" for the pseudo-language (for testing).
inline constexpr const char* kLanguageOverride = "ORIELWYN_LANGUAGE";

// Shows the game's texts in the language of `code`: English from the table
// itself, the pseudo-language made from it, any other language from its
// catalog in the archive ("lang/" + code + ".mo"). A language the game does
// not know, or whose catalog is missing or damaged, leaves English shown and
// gives false with the reason in `error`.
bool ShowLanguage(TGameText& text, const TPakFileManager* archive, const std::string& code,
                  std::string* error = nullptr);

// The archive entry that holds the catalog of `code`.
std::string CatalogEntryName(const std::string& code);
