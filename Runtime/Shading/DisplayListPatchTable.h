#pragma once
// Where, inside a block of recorded command bytes, values stand that must be refreshed each time
// the block is replayed. Filled while a display list records; the replay rewrites each position
// from its value address, or from the global sheet when the address is null.
#include <cstdint>
#include <vector>

namespace ShaderKit
{
class TexEnv;
}

struct DisplayListValuePatch
{
    int32_t nameID;
    const void* value; // null: the global sheet's current value
    int32_t position;  // bytes from the block start
};

enum DisplayListTexturePatchFlags : uint32_t
{
    kTexturePatchRefreshTexture = 1, // the first 16 bytes of the record
    kTexturePatchRefreshMatrix = 2,  // the 64 bytes that follow
};

struct DisplayListTexturePatch
{
    int32_t nameID;
    int32_t matrixNameID; // -1 none
    ShaderKit::TexEnv* texEnv;
    int32_t dimension;
    int32_t position; // of a TexEnvData record
    uint32_t flags;
};

// Values are 4, 16, 64 and 4 bytes: a float, a vector, a matrix (or array run), a buffer handle.
struct DisplayListPatchTable
{
    std::vector<DisplayListValuePatch> floats;
    std::vector<DisplayListValuePatch> vectors;
    std::vector<DisplayListValuePatch> matrices;
    std::vector<DisplayListValuePatch> buffers;
    std::vector<DisplayListTexturePatch> textures;
};
