#pragma once
// The GLES 3 API on top of the GLES 2 one the shared code uses. Mesa's library exports the 3.0
// entry points, so they are called directly.
#include <GLES3/gl3.h>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
