#pragma once
// What a fixed-function draw needs of its generated Metal programs: texture stages with their
// combiners and tex-gen, lights, fog, alpha test and the vertex inputs. Zeroed before filling; the
// vertex and the fragment program caches compare only the fields their program reads, so keys that
// differ in the alpha test share a vertex program and keys that differ in lighting share a
// fragment program.
#include <cstdint>
#include <cstring>

enum FFProgramFlags : uint16_t
{
    kFFLighting = 0x0001,
    kFFSpecular = 0x0002,
    kFFAllLightsDirectional = 0x0004,
    kFFNoVertexColor = 0x0010,
    kFFColorMaterialAmbientDiffuse = 0x0020,
    kFFColorMaterialEmission = 0x0040,
    kFFHasNormals = 0x0100,
};

enum : int
{
    kFFMaxStages = 8,
    kFFMaxLights = 8,
};

struct FFProgramKey
{
    uint32_t colorCombiners[kFFMaxStages];
    uint32_t alphaCombiners[kFFMaxStages];
    uint32_t texGenModes[kFFMaxStages];
    uint32_t lightTypes;        // 4 bits a light: 0 spot, 1 directional, 2 point
    uint32_t textureMatrixBits; // bit 2i: stage i's matrix is used; bit 2i+1: projected
    uint16_t flags;
    uint8_t cubeMask;
    uint8_t stageCount;
    uint8_t lightCount;
    int8_t fogMode;    // 0 off, 1 linear, 2 exp, 3 exp2
    uint8_t alphaTest; // engine compare function, 0 none
    uint8_t unused;
    FFProgramKey() { memset(this, 0, sizeof(*this)); }

    bool IsCube(int stage) const { return (cubeMask >> stage) & 1; }
    int LightType(int light) const { return (lightTypes >> (4 * light)) & 15; }
};

// A combiner word decoded: operation, three sources and operands, scale.
struct FFCombiner
{
    int operation;
    int sources[3];
    int operands[3];
    int scale;
};
FFCombiner DecodeCombiner(uint32_t word);

// The stage reads its texture: it is in use and its colour combiner (or, failing that, its alpha
// combiner) has a texture source under a known operation.
bool StageSamplesTexture(const FFProgramKey& key, int stage);

struct FFVertexKeyLess
{
    bool operator()(const FFProgramKey& a, const FFProgramKey& b) const;
};
struct FFFragmentKeyLess
{
    bool operator()(const FFProgramKey& a, const FFProgramKey& b) const;
};
