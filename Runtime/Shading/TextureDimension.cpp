/*
 * Names dimension codes through a bounds-checked table and asks the device caps about 3D textures.
 */
#include "Runtime/Shading/TextureDimension.h"

#include "Runtime/GfxDevices/GraphicsCaps.h"

const char* GetTextureDimensionName(int dimension)
{
    static const char* const kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexDimCount ? kNames[dimension] : "unknown";
}

bool IsTextureDimensionSupported(int, int dimension, int)
{
    // Other codes pass without a look at the caps.
    return dimension != kTexDim3D || GetGraphicsCaps().has3DTexture != 0;
}
