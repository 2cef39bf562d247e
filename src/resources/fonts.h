#pragma once
#include <memory>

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
