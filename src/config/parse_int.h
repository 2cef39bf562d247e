#pragma once
#include <string>

// Reads an integer the way every settings file of the game expects: leading
// white space skipped, one "+" or "-", then "%" for binary digits, "$" for
// hexadecimal digits or plain decimal digits. Reading stops at the first
// character that does not fit; no digits give 0. Values too large for 32 bits
// wrap instead of failing, so a damaged file never stops the game.
int ParseInt(const std::string& text);
