#pragma once
// Texture dimension codes and texture-coordinate generation modes, with the names messages use.
enum TextureDimensionCode : int
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
    kTexDimCount = 6,
};

enum TexGenModeCode : int
{
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" out of range.
const char* GetTextureDimensionName(int dimension);
// False only for 3D textures on a device without them; the stage and tex-gen mode do not matter.
bool IsTextureDimensionSupported(int stage, int dimension, int texGen);
