#pragma once
// The key of a generated fixed-function program: the device's fixed-function state condensed to
// what changes the generated GLSL. Compared and copied as a value.
#include <cstdint>

struct DeviceStateGLES20;

enum : int
{
    kFixedFunctionUnitCount = 8,
};

enum FixedFunctionFlags : uint16_t
{
    kFFLighting = 1 << 0,
    kFFSpecular = 1 << 1,
    kFFAllLightsDirectional = 1 << 2,
    kFFPoints = 1 << 3,
    kFFConstantColor = 1 << 4,       // _glesFFColor instead of the colour attribute
    kFFColorAmbientDiffuse = 1 << 5, // ambient and diffuse from the vertex colour
    kFFColorEmission = 1 << 6,       // emission from the vertex colour
};

struct FixedFunctionStateGLES
{
    uint32_t colorCombiners[kFixedFunctionUnitCount];
    uint32_t alphaCombiners[kFixedFunctionUnitCount];
    int32_t texGen[kFixedFunctionUnitCount]; // 0 none, 1 sphere, 2 object, 3 eye, 4 cube reflect, 5 cube normal
    uint32_t lightTypes;                     // 4 bits per light: 0 spot, 1 directional, 2 point
    uint32_t textureMatrixBits;              // per unit: bit 2i multiplied by its matrix, 2i+1 projected
    uint16_t flags;                          // FixedFunctionFlags
    uint8_t cubeMask;
    uint8_t unitCount;
    uint8_t lightCount;
    int8_t fogMode;
    int8_t alphaTest; // compare function 1-7, 0 none

    FixedFunctionStateGLES(); // every byte 0xFF

    bool UsesTextureMatrix(int unit) const { return (textureMatrixBits >> (2 * unit) & 1) != 0; }
    bool IsProjected(int unit) const { return (textureMatrixBits >> (2 * unit + 1) & 1) != 0; }
    bool IsCube(int unit) const { return (cubeMask >> unit & 1) != 0; }
    int LightType(int light) const { return int(lightTypes >> (4 * light) & 0xF); }
};

// fogMode: the device's current mode, or -1 for none.
void BuildFixedFunctionState(const DeviceStateGLES20& state, int fogMode, FixedFunctionStateGLES& key);

// Orderings of the three caches: the program map compares everything, the vertex-shader map leaves
// out the alpha test, the fragment-shader map only what the fragment stage reads.
struct FixedFunctionProgramLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionVertexLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionFragmentLess
{
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
