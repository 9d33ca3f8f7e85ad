#pragma once
// One texture unit's binding as the devices consume it: 80 bytes, filled by the shader system's
// texture environments.
#include <cstdint>

enum TexEnvDataFlags : uint16_t
{
    kTexEnvDimensionMask = 0x000F,
    kTexEnvTexGenShift = 4,
    kTexEnvTexGenMask = 0x00F0,
    kTexEnvIdentityMatrix = 0x0100,
};

struct TexEnvData
{
    int32_t textureID;
    int32_t nameID;
    float mipBias;
    uint16_t flags;
    uint16_t padding;
    float matrix[16]; // column-major
};
static_assert(sizeof(TexEnvData) == 80, "device records hold 80-byte texture bindings");
