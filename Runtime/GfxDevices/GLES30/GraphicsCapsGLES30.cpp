/*
 * One shared record; a reset overwrites it in place, so references stay valid.
 */
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"

namespace
{
GraphicsCapsGLES30 s_Caps;
}

GraphicsCapsGLES30& GetGraphicsCapsGLES30()
{
    return s_Caps;
}

void ResetGraphicsCapsGLES30()
{
    s_Caps = GraphicsCapsGLES30();
}
