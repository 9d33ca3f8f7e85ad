#include "Runtime/GfxDevices/BuiltinShaderParams.h"

#include <cstring>

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    std::memset(vectors, 0, sizeof(vectors));
    std::memset(matrices, 0, sizeof(matrices));
    std::memset(instanceScale, 0, sizeof(instanceScale));
    // Unused lights sit at (1, 0, 0, 0) rather than at the origin.
    for (int i = 0; i < kShaderVecLightPositionCount; ++i)
        vectors[kShaderVecLightPosition0 + i][0] = 1.0f;
}
