#pragma once
// The animation binding of blend-shape weights: float curves named "blendShape." + channel name drive
// the weight of that channel of a skinned mesh renderer. The attribute is the CRC-32 of the channel
// name; the bound attribute is the channel index. One stateless instance exists while the
// SkinnedMeshRenderer class is registered. Main thread.
#include <cstdint>
#include <string>

#include "Runtime/Objects/Managers/IAnimationBinding.h"

class BlendshapePropertyBinding final : public IAnimationBinding
{
  public:
    enum : int
    {
        kCustomType = 20,
        kFloatClassID = 100002,
    };

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const override;
    // The bound attribute becomes the channel index; -1 without a mesh or a channel of that hash.
    int BindValue(Object& target, uint32_t attribute, BoundCurve& outBound) const override;
    int GetValueType() const override { return kFloatClassID; }
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }

    // "m_BlendShapeWeights.Array.data[i]" on a skinned mesh renderer -> "blendShape." + channel i's
    // name; empty when the path, the target or the index does not fit.
    static std::string SerializedPropertyPathToCurveAttribute(Object& target, const std::string& path);
    static std::string CurveAttributeToSerializedPath(const BoundCurve& bound);
};

void RegisterBlendShapeAnimationBinding();
void UnregisterBlendShapeAnimationBinding();
