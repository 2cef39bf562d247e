/*
 * Lists the game's languages, matches locale environment variables to them and builds the
 * pseudo-language. LanguageFromLocale tries each LANGUAGE entry in turn. After that it uses only
 * the first set one of LC_ALL, LC_MESSAGES and LANG, and otherwise gives English. MatchLocale
 * matches each name through FindGameLanguage. PseudoTranslate works one line at a time through
 * PseudoLine.
 */
#include "resources/languages.h"

#include <algorithm>
#include <cctype>

#include "platform/utf8.h"

namespace {

std::string LowerAsciiCopy(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The game language a locale name stands for, or empty. "pt_BR.UTF-8" and
// "pt" give "pt_BR"; "zh_CN", "zh_SG" and "zh" give Simplified Chinese, but
// the traditional script's regions ("zh_TW", "zh_HK", "zh_MO") give none.
std::string MatchLocale(std::string_view locale)
{
    // The encoding and modifier are cut off: "de_DE.UTF-8@euro" keeps "de_DE".
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty()) return "";
    // Hyphens become underscores, so "pt-BR" matches the table's "pt_BR".
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string lower = LowerAsciiCopy(name);
    if (lower == "c" || lower == "posix") return kEnglish;
    const std::string language = lower.substr(0, lower.find('_'));
    if (language == "zh" && (lower == "zh_tw" || lower == "zh_hk" || lower == "zh_mo")) return "";
    // An exact code wins. Otherwise the first language with the same part before the underscore is
    // taken, so "de_AT" gives "de".
    if (const GameLanguage* exact = FindGameLanguage(lower)) return exact->code;
    for (const GameLanguage& known : GameLanguages())
        if (LowerAsciiCopy(known.code.substr(0, known.code.find('_'))) == language) return known.code;
    return "";
}

// Accented forms of the ASCII letters, as UTF-8.
std::string_view Accented(char c)
{
    switch (c) {
    case 'a': return "á";
    case 'e': return "é";
    case 'i': return "í";
    case 'o': return "ö";
    case 'u': return "ü";
    case 'c': return "ç";
    case 'n': return "ñ";
    case 'y': return "ý";
    case 'A': return "Å";
    case 'E': return "É";
    case 'I': return "Î";
    case 'O': return "Ø";
    case 'U': return "Ü";
    case 'C': return "Ç";
    case 'N': return "Ñ";
    default: return {};
    }
}

std::string PseudoLine(std::string_view line)
{
    // Spaces at the ends belong to the caller's joins ("Score: " + number).
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(line);
    const size_t last = line.find_last_not_of(' ');
    const std::string_view body = line.substr(first, last - first + 1);
    std::string out(line.substr(0, first));
    bool inPlaceholder = false;
    for (char c : body) {
        // Text from "{" through the next "}" is copied without accents, so placeholders such as
        // "{name}" keep their exact spelling.
        if (c == '{') inPlaceholder = true;
        const std::string_view accented = inPlaceholder ? std::string_view() : Accented(c);
        if (accented.empty())
            out.push_back(c);
        else
            out += accented;
        if (c == '}') inPlaceholder = false;
    }
    // The padding is 40 percent of the trimmed body's code points, rounded up: 12 characters give
    // (48 + 9) / 10 = 5 tildes.
    const size_t extra = (platform::DecodeUtf8(body).size() * 4 + 9) / 10;
    out += std::string(extra, '~');
    // Trailing spaces go back after the padding, so "Score: " ends as its accented body, then the
    // tildes, then the space.
    out += line.substr(last + 1);
    return out;
}

}  // namespace

const std::vector<GameLanguage>& GameLanguages()
{
    // The list is built on the first call; FindGameLanguage returns pointers into it, and they
    // stay valid for the rest of the run.
    static const std::vector<GameLanguage> languages = {
        {"en", "English"},       {"de", "Deutsch"},    {"fr", "Français"},   {"es", "Español"},
        {"it", "Italiano"},      {"pt_BR", "Português (Brasil)"},          {"nl", "Nederlands"},
        {"pl", "Polski"},        {"ru", "Русский"},    {"tr", "Türkçe"},     {"ja", "日本語"},
        {"zh_CN", "简体中文"},
    };
    return languages;
}

const GameLanguage* FindGameLanguage(std::string_view code)
{
    const std::string lower = LowerAsciiCopy(code);
    for (const GameLanguage& language : GameLanguages())
        if (LowerAsciiCopy(language.code) == lower) return &language;
    return nullptr;
}

std::string LanguageFromLocale(const std::function<std::string(const char*)>& environment)
{
    // LANGUAGE lists the player's languages in the order he prefers them.
    const std::string list = environment("LANGUAGE");
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string match = MatchLocale(std::string_view(list).substr(start, end - start));
        // The first LANGUAGE entry the game knows wins. Unknown entries are skipped, and an empty
        // list falls through to the variables below.
        if (!match.empty()) return match;
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment(name);
        if (value.empty()) continue;
        const std::string match = MatchLocale(value);
        // Only the first of these variables that is set counts: an unknown LC_ALL gives English
        // even when LANG names a known language.
        return match.empty() ? kEnglish : match;
    }
    return kEnglish;
}

std::string PseudoTranslate(std::string_view english)
{
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = english.find('\n', start);
        // The line feeds between the pseudo lines stay as they were, so the line count does not
        // change.
        out += PseudoLine(english.substr(start, end == std::string_view::npos ? english.npos : end - start));
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}
