/*
 * Resets the device's cached GL state and applies parts of it to the context. Invalidate puts the
 * cache back to its starting values, then sets the front face and switches the attribute arrays
 * off in GL itself, so it needs a current context. UseProgramCached relies on the cache to skip
 * program changes that are not needed.
 */
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"

#include <cstring>

#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"

void ResetTextureUnitState(TextureUnitStateGLES& unit)
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(unit.matrix, identity, sizeof(identity));
    for (float& c : unit.envColor)
        c = -1.0f;
    unit.mipBias = 1000000.0f;
    unit.texture = -1;
    unit.colorCombiner = 0xFFFFFFFFu;
    unit.alphaCombiner = 0xFFFFFFFFu;
    unit.dimension = 0;
    unit.texGen = -1;
    unit.matrixIsIdentity = 1;
    unit.projected = 0;
    unit.texGenUsesPosition = 0;
    unit.texGenUsesNormal = 0;
}

void SetTextureUnitTexGen(TextureUnitStateGLES& unit, int mode)
{
    // Both flags follow from the mode and never hold together: mode 3 sets the position flag, mode
    // 4 the normal flag, and -1 clears both.
    unit.texGen = mode;
    unit.texGenUsesPosition = mode == 2 || mode == 3;
    unit.texGenUsesNormal = mode == 1 || mode == 4 || mode == 5;
}

DeviceStateGLES20::DeviceStateGLES20()
{
    for (TextureUnitStateGLES& unit : textures)
        ResetTextureUnitState(unit);
}

void DeviceStateGLES20::Invalidate()
{
    for (TextureUnitStateGLES& unit : textures)
        ResetTextureUnitState(unit);
    textureUnitCount = 0;
    activeTextureUnit = -1;
    lightCount = 0;
    // Matches no program in use, so the next UseProgramCached calls glUseProgram even for the same
    // program as before.
    currentProgram = -1;
    useVertexColor = 1;
    alphaFunc = -1;
    ApplyFrontFace(*this);
    DisableAllVertexAttribArrays(*this);
}

void UseProgramCached(DeviceStateGLES20& state, GLuint program)
{
    if (state.currentProgram != int32_t(program))
    {
        glUseProgram(program);
        state.currentProgram = int32_t(program);
    }
    else if (GetGraphicsCapsGLES().rebindProgramOnEveryUse)
    {
        // The program is already current here; going through 0 makes the second call a real
        // change.
        glUseProgram(0);
        glUseProgram(program);
    }
}

void SetCurrentPrimitiveType(DeviceStateGLES20& state, int primitiveType)
{
    state.primitiveType = primitiveType;
}

void ApplyFrontFace(const DeviceStateGLES20& state)
{
    // The two flips cancel out: both set or both clear gives GL_CW, exactly one set gives GL_CCW.
    glFrontFace(state.oddNegativeScale == state.userBackfaceMode ? GL_CW : GL_CCW);
}

void DisableAllVertexAttribArrays(DeviceStateGLES20& state)
{
    // Covers every attribute the device reports instead of trusting enabledAttribArrays, which may
    // not match the context after an invalidation.
    for (int i = 0; i < GetGraphicsCapsGLES().maxVertexAttribs; ++i)
        glDisableVertexAttribArray(GLuint(i));
    state.enabledAttribArrays = 0;
}
