#pragma once
// A value of a pass written in shader text either as a constant or as the name of a material
// property; resolved against a property sheet each time it is used.
#include <cstdint>

namespace ShaderKit
{
class PropertySheet;

class FloatVal
{
  public:
    FloatVal() = default;
    explicit FloatVal(float value, int32_t id = -1) : val(value), nameID(id) {}
    // The constant when there is no property id, else the sheet's float (0 without a sheet).
    float Resolve(const PropertySheet* sheet) const;
    bool HasProperty() const { return nameID != -1; }

    float val = 0.0f;
    int32_t nameID = -1;
};

class VectorVal
{
  public:
    VectorVal() = default;
    VectorVal(float x, float y, float z, float w) : components{FloatVal(x), FloatVal(y), FloatVal(z), FloatVal(w)} {}
    // The sheet's vector when the whole-vector id is set, else each component resolved.
    void Resolve(const PropertySheet* sheet, float out[4]) const;

    FloatVal components[4];
    int32_t nameID = -1;
};
} // namespace ShaderKit
