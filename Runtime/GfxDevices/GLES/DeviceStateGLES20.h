#pragma once
// The GL state the GLES device last issued, as far as the shared GLES code reads and writes it; the
// device owns the record and adds the rest. Main thread only.
#include <cstdint>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"

enum : int
{
    kMaxGLESTextureUnits = 32,
};

// One texture unit's fixed-function state.
struct TextureUnitStateGLES
{
    float matrix[16];
    float envColor[4];
    float mipBias;
    int32_t texture;
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    int32_t dimension; // 4: cube map
    int32_t texGen;
    uint8_t matrixIsIdentity;
    uint8_t projected;
    uint8_t texGenUsesPosition;
    uint8_t texGenUsesNormal;
};

void ResetTextureUnitState(TextureUnitStateGLES& unit);
void SetTextureUnitTexGen(TextureUnitStateGLES& unit, int mode);

struct DeviceStateGLES20
{
    int32_t currentProgram = -1; // -1: not known
    int32_t primitiveType = 0;   // of the next draw: 0 triangles … 5 points
    uint8_t oddNegativeScale = 0;
    uint8_t userBackfaceMode = 0;
    uint32_t enabledAttribArrays = 0;

    // What the fixed-function program is built from.
    uint8_t lightingEnabled = 0;
    uint8_t specularEnabled = 0;
    int32_t colorMaterial = 0; // 0 none, 1 emission, 2 ambient and diffuse
    int32_t lightCount = 0;
    int32_t lightTypes[8] = {}; // 0 spot, 1 directional, 2 point
    uint8_t useVertexColor = 1;
    int32_t alphaFunc = 0; // 0 none, 1 never … 8 always, -1 not known
    int32_t textureUnitCount = 0;
    int32_t activeTextureUnit = -1; // -1: not known
    TextureUnitStateGLES textures[kMaxGLESTextureUnits];

    DeviceStateGLES20();
    // Forgets what GL holds (it may have changed behind the device's back).
    void Invalidate();
};

// glUseProgram only when the program differs from the state's (or always, where the driver needs it).
void UseProgramCached(DeviceStateGLES20& state, GLuint program);
void SetCurrentPrimitiveType(DeviceStateGLES20& state, int primitiveType);
// Clockwise unless exactly one of the two winding flags is set.
void ApplyFrontFace(const DeviceStateGLES20& state);
void DisableAllVertexAttribArrays(DeviceStateGLES20& state);
