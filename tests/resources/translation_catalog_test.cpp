/*
 * Tests the compiled message catalog reader and its use by the game text table. Catalogs are built
 * in memory by MoBytes from kGerman, in both byte orders where lookup is tested. The tests cover
 * lookup by key and English words, and refusal of damaged bytes with a readable reason. They also
 * cover a small table translated through Translate, where missing texts stay English, and through
 * TranslatePseudo.
 */
#include "resources/translation_catalog.h"

#include <gtest/gtest.h>

#include "resources/game_text.h"
#include "resources/mo_bytes.h"
#include "support/resource_platform.h"

namespace {

using fixtures::MoBytes;

// Each entry holds a key, the English words it translates and their translation. The first entry,
// with empty key and words, carries the header.
const std::vector<fixtures::MoMessage> kGerman = {
    {"", "", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Restart Puzzle", "Start over?", "Von vorn beginnen?"},
    {"Help Message 1", "first line\nsecond line", "erste Zeile\nzweite Zeile"},
    {"Score Field", "Score: ", ""},
};

TEST(TranslationCatalog, FindsATranslationByKeyAndEnglishWords)
{
    // Both byte orders must read alike, so every check runs once per order.
    for (const bool bigEndian : {false, true}) {
        const auto catalog = TranslationCatalog::FromMo(MoBytes(kGerman, bigEndian));
        ASSERT_TRUE(catalog) << bigEndian;
        // The header is no text, an empty translation is none.
        EXPECT_EQ(2u, catalog->Size());
        // The key matches regardless of case, as "RESTART puzzle" finds "Restart Puzzle", while
        // the English words must match exactly.
        ASSERT_NE(nullptr, catalog->Find("RESTART puzzle", "Start over?"));
        EXPECT_EQ("Von vorn beginnen?", *catalog->Find("RESTART puzzle", "Start over?"));
        EXPECT_EQ("erste Zeile\nzweite Zeile", *catalog->Find("Help Message 1", "first line\nsecond line"));
        // A translation of words the English table has since changed is stale.
        EXPECT_EQ(nullptr, catalog->Find("Restart Puzzle", "Start again?"));
        EXPECT_EQ(nullptr, catalog->Find("Score Field", "Score: "));
        // A key the catalog lacks altogether also gives null.
        EXPECT_EQ(nullptr, catalog->Find("Time Field", "Time: "));
    }
}

TEST(TranslationCatalog, DamagedFilesAreRefusedWithTheirReason)
{
    const auto good = MoBytes(kGerman);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each damaged copy changes one byte of a good file: the magic, an offset and the message
    // count. The error must then name the matching reason.
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] ^= 0xFF;
    std::vector<uint8_t> beyond = good;
    beyond[28 + 8 + 4] = 0xF0;  // the second message's offset points far past the end
    std::vector<uint8_t> tooMany = good;
    // Raises the stored message count so high that the file cannot hold that many messages.
    tooMany[11] = 0x7F;
    const Case cases[] = {
        {"empty", {}, "not a compiled message catalog"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20), "not a compiled message catalog"},
        {"wrong magic", wrongMagic, "not a compiled message catalog"},
        {"string past the end", beyond, "message 2 lies outside the file"},
        {"count past the end", tooMany, "more messages than the file can hold"},
        {"strings cut off", std::vector<uint8_t>(good.begin(), good.begin() + 80), "lies outside the file"},
    };
    // Each case must be refused, and the error text must contain the expected phrase. The cut-off
    // case names no message number, so only the shared phrase is matched.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TranslationCatalog::FromMo(c.bytes, &error)) << c.name;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.name << ": " << error;
    }
}

class TranslatedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four [TEXT] blocks, each a key line followed by its English lines. Help Message 1 spans
        // two lines, Score Field ends in a space, and Boards Imported carries a {count} marker.
        const std::string file =
            "[TEXT]\nRestart Puzzle\nStart over?\n[TEXT]\nHelp Message 1\nfirst line\nsecond line\n"
            "[TEXT]\nScore Field\nScore: \n[TEXT]\nBoards Imported\n{count} boards imported.\n";
        table_.Parse(std::vector<uint8_t>(file.begin(), file.end()));
    }
    fixtures::ResourcePlatform platform_;
    TGameText table_;
};

TEST_F(TranslatedText, TranslationsReplaceTheEnglishAndMissingOnesStayEnglish)
{
    const auto catalog = TranslationCatalog::FromMo(MoBytes(kGerman));
    ASSERT_TRUE(catalog);
    // After this call, FindString joins a translation's lines with "\r\n" and Find returns them
    // split. Untranslated lists, in table order, the keys with no usable translation.
    table_.Translate(&*catalog, "de");
    EXPECT_EQ("de", table_.Language());
    EXPECT_EQ("Von vorn beginnen?", table_.FindString("Restart Puzzle"));
    EXPECT_EQ("erste Zeile\r\nzweite Zeile", table_.FindString("Help Message 1"));
    EXPECT_EQ((std::vector<std::string>{"erste Zeile", "zweite Zeile"}), table_.Find("help message 1"));
    EXPECT_EQ("Score: ", table_.FindString("Score Field"));
    EXPECT_EQ((std::vector<std::string>{"Score Field", "Boards Imported"}), table_.Untranslated(*catalog));
    // Back to English: the file's own words, whatever was shown before.
    table_.Translate(nullptr, "de");
    EXPECT_EQ("en", table_.Language());
    EXPECT_EQ("Start over?", table_.FindString("Restart Puzzle"));
    EXPECT_EQ("first line\nsecond line", table_.English("HELP MESSAGE 1"));
}

TEST_F(TranslatedText, ThePseudoLanguageIsLongerAndKeepsWhatTheGameFillsIn)
{
    // Vowels become accented letters and tildes pad the text, while markers and a trailing space
    // stay put. For example, "Score: " becomes "Sçöré:~~~ ", still ending in its space.
    table_.TranslatePseudo();
    EXPECT_EQ("pseudo", table_.Language());
    const std::string score = table_.FindString("Score Field");
    EXPECT_EQ("Sçöré:~~~ ", score);
    const std::vector<std::string> help = table_.Find("Help Message 1");
    ASSERT_EQ(2u, help.size());
    EXPECT_EQ("fírst líñé~~~~", help[0]);
    const std::string imported = table_.FindString("Boards Imported");
    EXPECT_EQ(0u, imported.find("{count} ")) << imported;
    EXPECT_NE(std::string::npos, imported.find("böárds")) << imported;
}

}  // namespace
