/*
 * Tests how the game picks its language from the locale environment, and the fixed list of
 * languages it offers. LanguageFromLocale takes a lookup function instead of reading the real
 * environment. Each case therefore supplies a map, and a variable it lacks reads as empty.
 */
#include "resources/languages.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct LocaleCase {
    std::map<std::string, std::string> environment;
    const char* language;
};

TEST(Languages, TheDesktopsLocaleChoosesInGettextsOrder)
{
    // LANGUAGE is tried first, as a colon-separated list; if nothing in it matches, the first of
    // LC_ALL, LC_MESSAGES and LANG that is set decides. C and POSIX give en, any pt_ region maps
    // to pt_BR, zh_CN and zh_SG map to zh_CN, and zh_TW has no match.
    const LocaleCase cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA.UTF-8@euro"}}, "fr"},
        // LANGUAGE comes first and is a list: the first language we have wins.
        {{{"LANGUAGE", "sv:nl:de"}, {"LANG", "de_DE.UTF-8"}}, "nl"},
        {{{"LANGUAGE", "sv"}, {"LC_ALL", "it_IT.UTF-8"}}, "it"},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, "ru"},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, "ja"},
        // The first variable set decides, even when the game lacks its language.
        {{{"LC_ALL", "sv_SE.UTF-8"}, {"LANG", "de_DE"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
        {{{"LANGUAGE", "pt-br"}}, "pt_BR"},
        {{{"LANG", "zh_CN.GB2312"}}, "zh_CN"},
        {{{"LANG", "zh_SG.UTF-8"}}, "zh_CN"},
        {{{"LANG", "zh_TW.UTF-8"}}, "en"},
        {{{"LANGUAGE", "zh_TW:ja"}}, "ja"},
        {{{"LANG", "tr_TR.UTF-8"}}, "tr"},
        {{{"LANG", "pl_PL.ISO-8859-2"}}, "pl"},
        {{{"LANG", "es_MX.UTF-8"}}, "es"},
        {{{"LANGUAGE", ":"}, {"LANG", "nl_BE.UTF-8"}}, "nl"},
    };
    for (const LocaleCase& c : cases) {
        // This lambda stands in for getenv: an absent name yields an empty string, which counts as
        // unset.
        const auto environment = [&](const char* name) {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::string() : it->second;
        };
        std::string described;
        // Lists the case's variables for the failure message.
        for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
        EXPECT_EQ(c.language, LanguageFromLocale(environment)) << described;
    }
}

TEST(Languages, TwelveLanguagesEachWithItsOwnNameAndCode)
{
    ASSERT_EQ(12u, GameLanguages().size());
    EXPECT_EQ("en", GameLanguages().front().code);
    for (const GameLanguage& language : GameLanguages()) {
        // The lookup must return the element in the list itself, which is checked by comparing
        // addresses.
        EXPECT_EQ(&language, FindGameLanguage(language.code));
        EXPECT_FALSE(language.nativeName.empty());
    }
    // The code lookup ignores case.
    EXPECT_EQ("pt_BR", FindGameLanguage("PT_br")->code);
    EXPECT_EQ(nullptr, FindGameLanguage("pseudo"));
}

}  // namespace
