/*
 * Switches the text table to a chosen language. For any language other than English and the
 * pseudo-language, it first loads that language's catalog from the archive.
 */
#include "resources/language_choice.h"

#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/languages.h"
#include "resources/pak_file_manager.h"
#include "resources/pak_item.h"
#include "resources/translation_catalog.h"

std::string CatalogEntryName(const std::string& code) { return "lang/" + code + ".mo"; }

bool ShowLanguage(TGameText& text, const TPakFileManager* archive, const std::string& code, std::string* error)
{
    // Every failure resets the table to English before giving false, so a failed switch leaves
    // English shown.
    const auto fail = [&](const std::string& why) {
        text.Translate(nullptr, kEnglish);
        if (error != nullptr) *error = why;
        return false;
    };
    if (code == kPseudoLanguage) {
        text.TranslatePseudo();
        return true;
    }
    const GameLanguage* language = FindGameLanguage(code);
    if (language == nullptr) return fail("the game has no language \"" + code + "\"");
    // The comparison uses the table's own code, so "EN" in any letter case also lands here.
    if (language->code == kEnglish) {
        text.Translate(nullptr, kEnglish);
        return true;
    }
    const std::string entry = CatalogEntryName(language->code);
    const std::shared_ptr<TPakItem> item = archive != nullptr ? archive->GetItem(entry) : nullptr;
    if (!item) return fail("the archive has no " + entry);
    std::string why;
    const std::optional<TranslationCatalog> catalog = TranslationCatalog::FromMo(item->Data, &why);
    if (!catalog) return fail(entry + ": " + why);
    text.Translate(&*catalog, language->code);
    // Font fallbacks switch only after the catalog has parsed and been applied.
    PreferFallbacksFor(language->code);
    return true;
}
