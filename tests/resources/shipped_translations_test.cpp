// The translations the build compiled into the archive: every language has
// every text of the English table (a missing or stale one is named here and
// shown in English by the game), keeps what the game fills in, and can be
// drawn by the game's faces without a single empty box.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/files.h"
#include "platform/utf8.h"
#include "resources/font_image.h"
#include "resources/game_text.h"
#include "resources/language_choice.h"
#include "resources/languages.h"
#include "resources/pak_file_manager.h"
#include "resources/pak_item.h"
#include "resources/translation_catalog.h"
#include "support/resource_platform.h"

namespace {

// The folder the build packs data.pak into. The manager is opened over it with ".pak" as the
// archive extension.
const std::string kTranslatedArchive = std::string(ORIELWYN_BUILD_ROOT) + "/data/resources/";

class ShippedTranslations : public ::testing::Test {
protected:
    // Each test parses the English table from the source tree and opens the archive afresh. If the
    // table file cannot be read, the assertion stops the test before any language is checked.
    void SetUp() override
    {
        const auto bytes = platform::ReadWholeFile(std::string(ORIELWYN_SOURCE_ROOT) + "/data/text/gametext.txt");
        ASSERT_TRUE(bytes);
        english_.Parse(*bytes);
        archive_ = TPakFileManager::Create(kTranslatedArchive, ".pak");
    }
    // Looks up the language's compiled catalog under the entry name CatalogEntryName gives. It is
    // nullopt when the archive lacks that entry, otherwise whatever FromMo makes of the entry's
    // bytes.
    std::optional<TranslationCatalog> Catalog(const std::string& code) const
    {
        const auto item = archive_->GetItem(CatalogEntryName(code));
        if (!item) return std::nullopt;
        return TranslationCatalog::FromMo(item->Data);
    }
    // Gathers every lower-case {name} marker as a multiset, so the comparison counts repeats but
    // ignores order. For example, "{count} of {count}" yields {count} twice.
    static std::multiset<std::string> Placeholders(const std::string& text)
    {
        static const std::regex placeholder("\\{[a-z]+\\}");
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    }

    fixtures::ResourcePlatform platform_;
    TGameText english_;
    std::unique_ptr<TPakFileManager> archive_;
};

TEST_F(ShippedTranslations, EveryLanguageTranslatesEveryText)
{
    // English is the source table, so it is skipped. Every key Untranslated returns becomes its
    // own failure, so all gaps of a language are listed, not just the first.
    for (const GameLanguage& language : GameLanguages()) {
        if (language.code == kEnglish) continue;
        const auto catalog = Catalog(language.code);
        ASSERT_TRUE(catalog) << "no catalog for " << language.code << " in the archive";
        for (const std::string& key : english_.Untranslated(*catalog))
            ADD_FAILURE() << language.code << " lacks \"" << key << "\" (or translates older English words)";
    }
}

TEST_F(ShippedTranslations, TranslationsKeepWhatTheGameFillsIn)
{
    for (const GameLanguage& language : GameLanguages()) {
        if (language.code == kEnglish) continue;
        const auto catalog = Catalog(language.code);
        ASSERT_TRUE(catalog) << language.code;
        // Only keys the catalog translates for the current English words are checked. Find gives
        // null for missing or stale ones, and the test above already reports those.
        for (const std::string& key : english_.Keys()) {
            const std::string english = english_.English(key);
            const std::string* translated = catalog->Find(key, english);
            if (translated == nullptr) continue;
            SCOPED_TRACE(language.code + ": " + key);
            EXPECT_EQ(Placeholders(english), Placeholders(*translated));
            // The game puts a number, a name or a path right after these.
            // Chinese ends them with a full-width colon, which brings its own room.
            if (english.back() == ' ') {
                EXPECT_TRUE(translated->back() == ' ' || translated->ends_with("：")) << *translated;
            }
        }
    }
}

// Loads the main face at size 25 and sets the two CJK faces as its fallbacks. It then expects
// HasGlyph to accept every code point of each language's native name and lines, and afterwards of
// the pseudo language.
TEST_F(ShippedTranslations, TheFacesDrawEveryCharacterOfEveryLanguage)
{
    const auto main = archive_->GetItem("calibri.ttf");
    ASSERT_TRUE(main);
    auto font = ImageFont::Load(main->Data, 25, 4);
    ASSERT_TRUE(font);
    std::vector<std::shared_ptr<ImageFont>> fallbacks;
    for (const char* file : {"cjk_jp.otf", "cjk_sc.otf"}) {
        const auto item = archive_->GetItem(file);
        ASSERT_TRUE(item) << file;
        fallbacks.push_back(ImageFont::Load(item->Data, 25, 4));
        ASSERT_TRUE(fallbacks.back()) << file;
    }
    font->SetFallbacks(fallbacks);
    TGameText table;
    // This is a table separate from english_ because ShowLanguage switches it to each language in
    // turn.
    table.Parse(*platform::ReadWholeFile(std::string(ORIELWYN_SOURCE_ROOT) + "/data/text/gametext.txt"));
    for (const GameLanguage& language : GameLanguages()) {
        // ShowLanguage must succeed for every language, English included, before the lines are
        // read back through Entries.
        ASSERT_TRUE(ShowLanguage(table, archive_.get(), language.code)) << language.code;
        std::vector<std::string> texts = {language.nativeName};
        for (const auto& [key, lines] : table.Entries())
            for (const std::string& line : lines) texts.push_back(line);
        for (const std::string& text : texts)
            for (uint32_t c : platform::DecodeUtf8(text))
                EXPECT_TRUE(font->HasGlyph(c)) << language.code << ": U+" << std::hex << c << " in \"" << text << "\"";
    }
    // The pseudo language runs last; its accented and padded forms must be drawable too.
    table.TranslatePseudo();
    for (const auto& [key, lines] : table.Entries())
        for (const std::string& line : lines)
            for (uint32_t c : platform::DecodeUtf8(line)) EXPECT_TRUE(font->HasGlyph(c)) << "pseudo: " << line;
}

}  // namespace
