#include "Runtime/CameraRendering/BuiltinValues.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"

namespace
{
// Name lookups are linear in the tables; the render loops set the same few names every pass.
int FindCached(const char* name, bool matrix)
{
    static std::unordered_map<const void*, int> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    int index = -1;
    const bool found = matrix ? FindBuiltinMatrixParam(name, &index) : FindBuiltinVectorParam(name, &index);
    if (!found)
    {
        // Only a name that the tables would know later (before their initialisation) is looked up again.
        NORVO_ERROR((std::string("Unknown built-in shader value ") + name).c_str());
        return -1;
    }
    cache[name] = index;
    return index;
}
} // namespace

void SetBuiltinVector(GfxDevice& device, const char* name, float x, float y, float z, float w)
{
    const int index = FindCached(name, false);
    if (index < 0)
        return;
    float* v = device.GetBuiltinParamValues().vectors[index];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& matrix)
{
    const int index = FindCached(name, true);
    if (index < 0)
        return;
    std::memcpy(device.GetBuiltinParamValues().matrices[index], matrix.m_Data, sizeof(float) * 16);
}
