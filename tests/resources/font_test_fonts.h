#pragma once
// Fonts for the text tests: the game's own TrueType font, and a tiny bitmap
// font whose glyphs are solid blocks, so positions and colours can be
// checked pixel by pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace fonttest {

// Every letter and digit is an 8 × 8 solid block standing on the baseline,
// advancing 10 pixels; the space advances 10 pixels and draws nothing; "i"
// is a 2 × 8 bar advancing 4. Line height 10, ascender 8. The one size it
// has is 10 pixels.
inline std::vector<uint8_t> BlockFontBytes()
{
    std::string bdf =
        "STARTFONT 2.1\nFONT -test-block-medium-r-normal--10-100-75-75-c-100-iso10646-1\nSIZE 10 75 75\n"
        "FONTBOUNDINGBOX 10 10 0 -2\nSTARTPROPERTIES 4\nPIXEL_SIZE 10\nFONT_ASCENT 8\nFONT_DESCENT 2\n"
        "DEFAULT_CHAR 32\nENDPROPERTIES\n";
    std::vector<int> codes{32};
    for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
    for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    for (int c = 'a'; c <= 'z'; ++c) codes.push_back(c);
    bdf += "CHARS " + std::to_string(codes.size()) + "\n";
    for (int code : codes) {
        bdf += "STARTCHAR c" + std::to_string(code) + "\nENCODING " + std::to_string(code) + "\n";
        if (code == ' ') {
            bdf += "SWIDTH 1000 0\nDWIDTH 10 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n";
        } else if (code == 'i') {
            bdf += "SWIDTH 400 0\nDWIDTH 4 0\nBBX 2 8 1 0\nBITMAP\n";
            for (int row = 0; row < 8; ++row) bdf += "C0\n";
            bdf += "ENDCHAR\n";
        } else {
            bdf += "SWIDTH 1000 0\nDWIDTH 10 0\nBBX 8 8 0 0\nBITMAP\n";
            for (int row = 0; row < 8; ++row) bdf += "FF\n";
            bdf += "ENDCHAR\n";
        }
    }
    bdf += "ENDFONT\n";
    return {bdf.begin(), bdf.end()};
}

// The game's TrueType font (Carlito, under the SIL Open Font Licence).
inline std::vector<uint8_t> GameFontBytes()
{
    return platform::ReadWholeFile(std::string(ORIELWYN_SOURCE_ROOT) + "/art/pak/calibri.ttf").value_or(std::vector<uint8_t>{});
}

}  // namespace fonttest
