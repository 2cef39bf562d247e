/*
 * Checks StartingLanguage's order of choice over a table of cases. ORIELWYN_LANGUAGE wins
 * outright, then the Language kept in the settings file, then the desktop's LANGUAGE or LANG, and
 * "en" when none gives an answer. A kept code is normalized, so PT_BR becomes pt_BR, and a LANG
 * like ja_JP.UTF-8 yields just ja.
 */
#include "app/start_language.h"

#include <gtest/gtest.h>

#include <map>

#include "files/own_settings.h"
#include "support/temp_folder.h"

namespace {

TEST(StartLanguage, TheOverrideThenThePlayersChoiceThenTheDesktop)
{
    fixtures::TempFolder folder;
    const std::string subPath = folder.Path("");
    struct Case {
        const char* kept;  // the settings file's Language, or null
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, {}, "en"},
        {nullptr, {{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {"de", {{"LANG", "ja_JP.UTF-8"}}, "de"},
        {"PT_BR", {}, "pt_BR"},
        // A choice this version does not know leaves it to the desktop.
        {"xx", {{"LANGUAGE", "ru"}}, "ru"},
        {"de", {{"ORIELWYN_LANGUAGE", "pseudo"}, {"LANG", "ja_JP.UTF-8"}}, "pseudo"},
        {nullptr, {{"ORIELWYN_LANGUAGE", "fr"}}, "fr"},
    };
    for (const Case& c : cases) {
        TOwnSettings settings;
        settings.Load(subPath);
        // A null kept value is stored as an empty string, which the first case shows counts as no
        // choice and falls through to "en".
        settings.SetValue(TOwnSettings::kLanguage, c.kept != nullptr ? c.kept : "");
        // Names are looked up only in the case's own map, with an empty string for any name it
        // lacks, so the real process environment never affects the result.
        const auto environment = [&](const char* name) {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::string() : it->second;
        };
        EXPECT_EQ(c.language, StartingLanguage(settings, environment)) << (c.kept ? c.kept : "(none)");
    }
}

}  // namespace
