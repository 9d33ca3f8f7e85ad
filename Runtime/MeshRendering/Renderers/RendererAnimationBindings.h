#pragma once
// The animation bindings of renderer properties: a sprite renderer's sprite, the material in a slot
// of any renderer, and a float, colour or vector property of a renderer's materials. Animated
// material values are written into the renderer's own property block, never into the materials, so
// renderers sharing a material animate independently. Stateless singletons, registered with the
// animation binding cache by the class initialisers and freed by their cleanups. Main thread.
#include <cstdint>
#include <string>

#include "Runtime/Objects/Managers/IAnimationBinding.h"

class RendererMaterialAnimationBinding final : public IAnimationBinding
{
  public:
    enum : int
    {
        kCustomType = 22,
        kFloatClassID = 100002,
    };
    // The attribute word: property in bits 0-27, component in 28-29, kind in 30-31.
    enum Kind : uint32_t
    {
        kVectorComponent = 0,
        kColorComponent = 1,
        kFloatProperty = 2,
    };
    static constexpr uint32_t kPropertyMask = 0x0FFFFFFF;
    static constexpr uint32_t kUnknownProperty = 0x0FFFFFFF;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const override;
    // Replaces the name hash by the registered property's id (kUnknownProperty when none).
    int BindValue(Object& target, uint32_t attribute, BoundCurve& outBound) const override;
    int GetValueType() const override { return kFloatClassID; }
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }
};

// "m_Materials.Array.data[i]" on reference curves; the attribute is the slot.
class RendererAnimationBinding final : public IAnimationBinding
{
  public:
    enum : int
    {
        kCustomType = 21,
    };

    float GetFloatValue(const BoundCurve&) const override { return 0; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const override;
    int GetValueType() const override;
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }
};

// "m_Sprite" on reference curves.
class SpriteRendererAnimationBinding final : public IAnimationBinding
{
  public:
    enum : int
    {
        kCustomType = 23,
    };

    float GetFloatValue(const BoundCurve&) const override { return 0; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve& bound, int instanceID) const override;
    int GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const std::string& attribute, bool isPPtrCurve, uint32_t& outAttribute) const override;
    int GetValueType() const override;
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }
};

// The two renderer bindings (Renderer class initialiser and cleanup).
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();
// The sprite binding (SpriteRenderer class initialiser and cleanup).
void RegisterSpriteRendererAnimationBinding();
void UnregisterSpriteRendererAnimationBinding();
