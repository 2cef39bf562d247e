#pragma once
#include <memory>
#include <string>

#include "resources/font_image.h"

// The game's font at its seven sizes, loaded at start-up from the resource
// archive; every label, dialog and screen uses one of them.
extern std::shared_ptr<ImageFont> Font12;
extern std::shared_ptr<ImageFont> Font14;
extern std::shared_ptr<ImageFont> Font16;
extern std::shared_ptr<ImageFont> Font18;
extern std::shared_ptr<ImageFont> Font20;
extern std::shared_ptr<ImageFont> Font25;
extern std::shared_ptr<ImageFont> Font34;

// The seven sizes draw the characters of `language` with the fallback faces
// made for it first (its own shapes of the characters Japanese and Chinese
// share).
void PreferFallbacksFor(const std::string& language);
