/*
 * Shows a message box when a system service exists, then always throws RuntimeError.
 */
#include "base/error.h"

#include "platform/services.h"
#include "platform/system.h"

void ErrorMessage(const std::string& text, int /*fatal*/)
{
    if (platform::System* system = platform::Get().system) system->FatalMessageBox("Orielwyn", text);
    throw RuntimeError(text);
}
