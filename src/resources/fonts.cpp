/*
 * Holds the game's seven font sizes and passes a language's preferred fallback faces on to each
 * size.
 */
#include "resources/fonts.h"

std::shared_ptr<ImageFont> Font12;
std::shared_ptr<ImageFont> Font14;
std::shared_ptr<ImageFont> Font16;
std::shared_ptr<ImageFont> Font18;
std::shared_ptr<ImageFont> Font20;
std::shared_ptr<ImageFont> Font25;
std::shared_ptr<ImageFont> Font34;

void PreferFallbacksFor(const std::string& language)
{
    // A size that is still null, because it is not loaded yet, is skipped.
    for (auto* font : {&Font12, &Font14, &Font16, &Font18, &Font20, &Font25, &Font34})
        if (*font) (*font)->PreferFallbacksFor(language);
}
