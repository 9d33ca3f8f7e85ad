#include "Runtime/GfxDevices/GLTextureNameMap.h"

GLTextureNameMap& GetGLTextureNameMap()
{
    static GLTextureNameMap map;
    return map;
}
