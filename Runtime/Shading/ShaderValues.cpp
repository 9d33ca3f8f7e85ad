/*
 * Turns pass values into floats, with 0 for a property the sheet lacks.
 */
#include "Runtime/Shading/ShaderValues.h"

#include "Runtime/Shading/PropertySheet.h"

namespace ShaderKit
{
float FloatVal::Resolve(const PropertySheet* sheet) const
{
    if (nameID == -1)
        return val;
    const float* found = sheet ? sheet->FindFloat(nameID) : nullptr;
    return found ? *found : 0.0f;
}

void VectorVal::Resolve(const PropertySheet* sheet, float out[4]) const
{
    const float* found = nameID != -1 && sheet ? sheet->FindVector(nameID) : nullptr;
    // A whole-vector id that finds nothing gives zeros; the components count only when that id is
    // -1.
    for (int i = 0; i < 4; ++i)
        out[i] = found ? found[i] : (nameID != -1 ? 0.0f : components[i].Resolve(sheet));
}
} // namespace ShaderKit
