#include "core/priority.h"

void SetProcessPriority(int /*processClass*/, int /*threadPriority*/) {}
