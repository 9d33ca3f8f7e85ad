#pragma once
// The device's store of built-in shader parameter values and the per-program record of where a
// program reads the per-draw parameters. Indices are those of the built-in name tables.
#include <cstdint>

enum BuiltinShaderParamCounts : int
{
    kShaderVecCount = 118,
    kShaderMatCount = 15,
    kShaderTexEnvCount = 14, // the shader system keeps the built-in texture environments
    kShaderInstanceMatCount = 15,
    kShaderInstanceVecCount = 1,
    kBuiltinIndicesEntryCount = 16, // the per-draw matrices, then the per-draw vector
};

// The indices the devices touch themselves.
enum BuiltinShaderVectorIndex : int
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 8,
    kShaderVecLightPositionCount = 8,
    kShaderVecSpotDirection0 = 16,
    kShaderVecLightAtten0 = 24,
    kShaderVecLightModelAmbient = 32,
    kShaderVecProjectionParams = 36,
    kShaderVecFFColor = 101,
    kShaderVecTexEnvColor0 = 102, // eight of them
    kShaderVecFrontMaterialEmission = 110,
    kShaderVecFrontMaterialAmbient = 111,
    kShaderVecFrontMaterialDiffuse = 112,
    kShaderVecFrontMaterialSpecular = 113,
    kShaderVecFrontMaterialShininess = 114,
    kShaderVecAlphaTestReference = 115,
    kShaderVecFogColor = 116,
    kShaderVecFogParams = 117,
};

enum BuiltinShaderMatrixIndex : int
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    kShaderMatGUIClipTexture = 13, // "_GUIClipTextureMatrix"
};

// Entries of BuiltinShaderParamIndices: the per-draw matrices, then the scale vector.
enum BuiltinShaderInstanceIndex : int
{
    kShaderInstanceMatMVP = 0,
    kShaderInstanceMatModelView = 1,
    kShaderInstanceMatObjectToWorld = 2,
    kShaderInstanceMatWorldToObject = 3,
    kShaderInstanceMatTransposeModelView = 4,
    kShaderInstanceMatInvTransModelView = 5,
    kShaderInstanceMatTexture0 = 6, // eight of them
    kShaderInstanceMatNormalMatrix = 14,
    kShaderInstanceVecScale = 15,
};

struct BuiltinShaderParamValues
{
    BuiltinShaderParamValues();

    float vectors[kShaderVecCount][4];
    float matrices[kShaderMatCount][16]; // column-major
    float instanceScale[4];              // (0, 0, 0, inverse scale)
};

struct BuiltinShaderParamIndices
{
    struct Entry
    {
        int32_t gpuIndex = -1; // -1: the program does not read it
        int16_t rows = 0;      // the vector entry keeps its dimension here
        int16_t columns = 0;
        int32_t constantBufferID = -1; // -1: not in a constant buffer
    };
    Entry entries[kBuiltinIndicesEntryCount];
};
