/*
 * Picks the starting language: first the override variable, then the player's saved choice, then
 * the desktop's locale.
 */
#include "app/start_language.h"

#include "files/own_settings.h"
#include "resources/language_choice.h"
#include "resources/languages.h"

std::string StartingLanguage(const TOwnSettings& settings, const std::function<std::string(const char*)>& environment)
{
    const std::string forced = environment(kLanguageOverride);
    if (!forced.empty()) return forced;
    const std::string chosen = settings.Value(TOwnSettings::kLanguage);
    // A saved code that names no known language is passed over, so the locale decides.
    if (FindGameLanguage(chosen) != nullptr) return FindGameLanguage(chosen)->code;
    return LanguageFromLocale(environment);
}
