/*
 * Checks the name helpers against tables of inputs and expected outputs. A key is the upper-cased
 * base name with only the last extension dropped, and either slash kind is accepted. A bank path
 * keeps a file's own extension or else takes the bank's. A slash is added only when none ends the
 * folder, and case mapping changes ASCII letters alone.
 */
#include "resources/resource_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceNames, KeyIsTheUpperCasedBaseName)
{
    // Each case pairs a path with its expected key. "archive.tar.gz" shows that only the final
    // extension goes, and an empty path gives an empty key.
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"Data/graphics/boardback.png", "BOARDBACK"},
        {"Data\\graphics\\boardBack.png", "BOARDBACK"},
        {"paused", "PAUSED"},
        {"archive.tar.gz", "ARCHIVE.TAR"},
        {"folder.d/noext", "NOEXT"},
        {"t_a1.png", "T_A1"},
        {"caf\xe9.png", "CAF\xe9"},  // only ASCII letters change case
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, ResourceKey(c.path)) << c.path;
}

TEST(ResourceNames, BankPathKeepsTheFilesOwnExtensionElseTheBanks)
{
    const struct {
        const char* path;
        const char* file;
        const char* ext;
        const char* loaded;
    } cases[] = {
        {"images/", "paused", ".png", "images/paused.png"},
        {"images/", "logo.jpg", ".png", "images/logo.jpg"},
        {"images/", "tiles/red", ".png", "images/tiles/red.png"},
        {"images/", "v1.2/red", ".png", "images/v1.2/red.png"},  // a dot in a folder is no extension
        {"sound/", "buttonclick", ".wav", "sound/buttonclick.wav"},
        {"sound/", "buttonclick3.ogg", ".wav", "sound/buttonclick3.ogg"},
        {"sound/", "beep", "wav", "sound/beep.wav"},
    };
    // The bank extension may come with or without its dot: the "wav" case still expects
    // "sound/beep.wav".
    for (const auto& c : cases) EXPECT_EQ(c.loaded, ComposeBankPath(c.path, c.file, c.ext)) << c.file;
}

TEST(ResourceNames, TrailingSlashIsAddedOnlyWhenMissing)
{
    EXPECT_EQ("images/", WithTrailingSlash("images"));
    EXPECT_EQ("images/", WithTrailingSlash("images/"));
    EXPECT_EQ("images\\", WithTrailingSlash("images\\"));
    EXPECT_EQ("/", WithTrailingSlash(""));
}

TEST(ResourceNames, CaseMappingTouchesAsciiLettersOnly)
{
    EXPECT_EQ("ABC_1\xe9", UpperAscii("aBc_1\xe9"));
    EXPECT_EQ("abc_1\xc9", LowerAscii("aBC_1\xc9"));
}

}  // namespace
