/*
 * Holds the one shared capability record and restores its defaults.
 */
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"

static GraphicsCapsGLES s_Caps;

GraphicsCapsGLES& GetGraphicsCapsGLES()
{
    return s_Caps;
}

void ResetGraphicsCapsGLES()
{
    s_Caps = GraphicsCapsGLES();
}
