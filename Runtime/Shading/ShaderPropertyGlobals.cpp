/*
 * Holds three lazily created globals: a property sheet and two arrays of texture environments.
 * Each getter creates its own on first call and returns a reference; those into the arrays end
 * with CleanupShaderPropertyGlobals.
 */
#include "Runtime/Shading/ShaderPropertyGlobals.h"

#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"

namespace
{
ShaderKit::PropertySheet* gGlobalProperties = nullptr;
ShaderKit::TexEnv* gDefaultTexEnvs = nullptr;
ShaderKit::TexEnv* gBuiltinTexEnvs = nullptr;

void CreateDefaultTexEnvs()
{
    gDefaultTexEnvs = new ShaderKit::TexEnv[kTexDimCount];
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
    {
        // Each entry carries its own index as both dimensions, so a lookup by code gets an
        // environment of that dimension.
        gDefaultTexEnvs[dimension].SetAssignedDimension(dimension);
        gDefaultTexEnvs[dimension].SetDeclaredDimension(dimension);
    }
}
} // namespace

ShaderKit::PropertySheet& GetGlobalProperties()
{
    if (!gGlobalProperties)
        gGlobalProperties = new ShaderKit::PropertySheet();
    return *gGlobalProperties;
}

ShaderKit::TexEnv& GetDefaultTexEnv(int dimension)
{
    if (!gDefaultTexEnvs)
        CreateDefaultTexEnvs();
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    return gDefaultTexEnvs[dimension];
}

ShaderKit::TexEnv& GetBuiltinTexEnv(int index)
{
    if (!gBuiltinTexEnvs)
        gBuiltinTexEnvs = new ShaderKit::TexEnv[kShaderTexEnvCount];
    // The index goes straight to the array, so callers must pass 0 to kShaderTexEnvCount - 1.
    return gBuiltinTexEnvs[index];
}

void CleanupShaderPropertyGlobals()
{
    if (gGlobalProperties)
        gGlobalProperties->Release();
    // Null pointers make the next getter call build anew and a repeated cleanup do nothing.
    gGlobalProperties = nullptr;
    delete[] gDefaultTexEnvs;
    gDefaultTexEnvs = nullptr;
    delete[] gBuiltinTexEnvs;
    gBuiltinTexEnvs = nullptr;
}
