#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The languages the game speaks. English is the text table itself; every
// other one is a translation catalog in the archive ("lang/" + code + ".mo").
struct GameLanguage {
    std::string code;        // as the .po file is named: "de", "pt_BR", "zh_CN"
    std::string nativeName;  // the language's name in itself, as the options show it
};

inline constexpr const char* kEnglish = "en";
// A made-up language for testing: the English texts with accented letters,
// 40 per cent longer, so a text the translators cannot lengthen unseen
// still has to fit. Chosen only through ORIELWYN_LANGUAGE.
inline constexpr const char* kPseudoLanguage = "pseudo";

// English first, then the translations in the order the options offer them.
const std::vector<GameLanguage>& GameLanguages();
// The language of that code (letter case ignored), or null.
const GameLanguage* FindGameLanguage(std::string_view code);

// The language the desktop asks for: the first of LANGUAGE (a colon-separated
// list, each tried in turn), LC_ALL, LC_MESSAGES and LANG that is set, read
// as "ll_CC.encoding@modifier" and matched to a game language by language
// and country, then by language alone; English when none is set, "C" or
// "POSIX" is asked for, or no language of the game matches.
std::string LanguageFromLocale(const std::function<std::string(const char*)>& environment);

// The pseudo-language's form of an English text: letters accented, the
// text lengthened by 40 per cent with a tail of tildes; placeholders in
// braces, line breaks and the spaces at either end are kept.
std::string PseudoTranslate(std::string_view english);
