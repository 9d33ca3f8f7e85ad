#pragma once
// Recording of property values into a display list block: each writes the current value at dest
// and notes a patch when the value must be refreshed at replay (it comes from the global sheet or
// the device, or was not found and took a default). Values of the sheet itself are not patched.
#include "Runtime/Shading/DisplayListPatchTable.h"

struct TexEnvData;

namespace ShaderKit
{
class FloatVal;
class PropertySheet;
class VectorVal;
} // namespace ShaderKit

void RecordFloatPatch(DisplayListPatchTable& table, const ShaderKit::FloatVal& value, float* dest,
                      const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet);
void RecordVectorPatch(DisplayListPatchTable& table, const ShaderKit::VectorVal& value, float dest[4],
                       const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet);
// False when the environment is a default one: such a texture cannot be recorded.
bool RecordTexEnvPatch(DisplayListPatchTable& table, int32_t nameID, int32_t matrixNameID, int dimension,
                       TexEnvData* dest, const uint8_t* blockStart, const ShaderKit::PropertySheet* sheet);
