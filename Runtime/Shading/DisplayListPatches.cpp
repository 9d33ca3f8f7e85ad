/*
 * Values are resolved through the given sheet, or the global sheet when it is null, and copied
 * into the block at once. The source reported by the lookup then decides whether a patch is added
 * to the table. A vector without a name is recorded as four separate floats, and a texture record
 * has its texture and its matrix judged separately.
 */
#include "Runtime/Shading/DisplayListPatches.h"

#include <cstring>

#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/ShaderValues.h"
#include "Runtime/Shading/TexEnv.h"

namespace
{
// A value not found counts too, since the global sheet may hold one by the time of the replay.
bool RefreshedAtReplay(ShaderKit::PropertySource source)
{
    return source == ShaderKit::kPropertyFromGlobal || source == ShaderKit::kPropertyFromBuiltin ||
           source == ShaderKit::kPropertyNotFound;
}

const ShaderKit::PropertySheet& Lookup(const ShaderKit::PropertySheet* sheet)
{
    return sheet ? *sheet : GetGlobalProperties();
}

int32_t Position(const void* dest, const uint8_t* blockStart)
{
    return int32_t(static_cast<const uint8_t*>(dest) - blockStart);
}

// For a missing property the lookup's result is only a default, so null is stored and the replay
// asks the global sheet by name.
const void* PatchValue(const void* value, ShaderKit::PropertySource source)
{
    return source == ShaderKit::kPropertyNotFound ? nullptr : value;
}
} // namespace

void RecordFloatPatch(DisplayListPatchTable& table, const ShaderKit::FloatVal& value, float* dest,
                      const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet)
{
    // A value without a property is a constant: it is written once and needs no patch.
    if (!value.HasProperty())
    {
        *dest = value.val;
        return;
    }
    ShaderKit::PropertySource source = ShaderKit::kPropertyFromSheet;
    const float* found = Lookup(sheet).FindFloat(value.nameID, &source);
    *dest = *found;
    if (RefreshedAtReplay(source))
        table.floats.push_back({value.nameID, PatchValue(found, source), Position(dest, blockStart)});
}

void RecordVectorPatch(DisplayListPatchTable& table, const ShaderKit::VectorVal& value, float dest[4],
                       const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet)
{
    // Each component may have its own property, so each gets its own patch. With the vector at
    // offset 32, the third component is patched at 40.
    if (value.nameID == -1)
    {
        for (int i = 0; i < 4; ++i)
            RecordFloatPatch(table, value.components[i], dest + i, blockStart, sheet);
        return;
    }
    ShaderKit::PropertySource source = ShaderKit::kPropertyFromSheet;
    const float* found = Lookup(sheet).FindVector(value.nameID, &source);
    std::memcpy(dest, found, 4 * sizeof(float));
    if (RefreshedAtReplay(source))
        table.vectors.push_back({value.nameID, PatchValue(found, source), Position(dest, blockStart)});
}

bool RecordTexEnvPatch(DisplayListPatchTable& table, int32_t nameID, int32_t matrixNameID, int dimension,
                       TexEnvData* dest, const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet)
{
    const ShaderKit::PropertySheet& lookup = Lookup(sheet);
    ShaderKit::PropertySource source = ShaderKit::kPropertyFromSheet;
    ShaderKit::TexEnv* env = lookup.FindTexEnv(nameID, dimension, &source);
    if (!env)
    {
        std::memset(dest, 0, sizeof(*dest));
        return false;
    }
    env->PrepareData(nameID, matrixNameID, sheet, *dest);
    if (source == ShaderKit::kPropertyNotFound)
        return false;
    uint32_t flags = 0;
    if (source == ShaderKit::kPropertyFromGlobal || source == ShaderKit::kPropertyFromBuiltin)
        flags |= kTexturePatchRefreshTexture;
    // A matrix name passed in wins over the environment's own; with neither, no matrix refresh is
    // noted.
    const int32_t matrix = matrixNameID != -1 ? matrixNameID : env->GetMatrixName();
    if (matrix != -1)
    {
        ShaderKit::PropertySource matrixSource = ShaderKit::kPropertyFromSheet;
        int count = 0;
        // Only the source matters here, as PrepareData has already filled the record. A texture
        // from the sheet with a global matrix gets the matrix flag alone.
        lookup.FindFloatArray(matrix, 16, &count, &matrixSource);
        if (RefreshedAtReplay(matrixSource))
            flags |= kTexturePatchRefreshMatrix;
    }
    if (flags)
        table.textures.push_back({nameID, matrixNameID, env, dimension, Position(dest, blockStart), flags});
    return true;
}
