/*
 * Lets animation curves drive renderer material properties, material slots and the sprite of a
 * sprite renderer. For each kind, GenerateBinding turns an attribute path into a 32-bit number,
 * and the getters and setters later use that number on the bound object. Material properties pack
 * a name hash, a component and a kind; BindValue replaces the hash with a property id before
 * values are read or written. The register functions create the binding objects and hand them to
 * the animation binding cache, and the unregister functions take them out again before deleting
 * them.
 */
#include "Runtime/MeshRendering/Renderers/RendererAnimationBindings.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
RendererMaterialAnimationBinding* s_MaterialBinding = nullptr;
RendererAnimationBinding* s_SlotBinding = nullptr;
SpriteRendererAnimationBinding* s_SpriteBinding = nullptr;

const char kMaterialPrefix[] = "material.";
const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";

// Accepts any class derived from the renderer class and gives null for a missing or different
// target, which the callers treat as nothing to read or write.
Renderer* BoundRenderer(const BoundCurve& bound)
{
    Object* target = bound.targetObject;
    return target && Object::IsDerivedFromClassID(target->GetClassID(), ClassID::kRenderer)
               ? static_cast<Renderer*>(target)
               : nullptr;
}

SpriteRenderer* BoundSpriteRenderer(const BoundCurve& bound)
{
    Object* target = bound.targetObject;
    // Requires exactly the sprite renderer class, unlike BoundRenderer, which also takes derived
    // ones.
    return target && target->GetClassID() == ClassID::kSpriteRenderer ? static_cast<SpriteRenderer*>(target) : nullptr;
}

// The parts of a packed attribute: the property under kPropertyMask, the component in bits 28 and
// 29, the kind in bits 30 and 31.
struct MaterialAttribute
{
    // A property id once BindValue has run; before that the same bits hold the name hash.
    int32_t property;
    // 0 to 3, for r, g, b, a or x, y, z, w.
    int component;
    uint32_t kind;
};

MaterialAttribute Decode(uint32_t attribute)
{
    return {int32_t(attribute & RendererMaterialAnimationBinding::kPropertyMask), int((attribute >> 28) & 3),
            attribute >> 30};
}
} // namespace

// --- material properties ---

bool RendererMaterialAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                       uint32_t& outAttribute) const
{
    const size_t prefix = sizeof(kMaterialPrefix) - 1;
    // Object reference curves are refused, since a material property here is driven by floats.
    if (isPPtrCurve || attribute.compare(0, prefix, kMaterialPrefix) != 0)
        return false;
    const std::string rest = attribute.substr(prefix);
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
    {
        // No dot means a plain float property; its component bits stay 0.
        outAttribute = FastPropertyName::HashName(rest.c_str()) | kFloatProperty << 30;
        return true;
    }
    // Exactly one character must follow the first dot. In "_Color.g" the dot is at 6 and the
    // length is 8, so it passes; "_Color.rg" with length 9 does not.
    if (dot + 2 != rest.size())
        return false;
    static const char kColor[] = "rgba", kVector[] = "xyzw";
    const char selector = rest[dot + 1];
    uint32_t kind, component;
    // The selector is tested first because strchr also finds the terminating null: that would give
    // component 4, and 4 << 28 would spill into the kind bits. For "g" the component is 1.
    if (const char* c = selector ? std::strchr(kColor, selector) : nullptr)
    {
        kind = kColorComponent;
        component = uint32_t(c - kColor);
    }
    else if (const char* v = selector ? std::strchr(kVector, selector) : nullptr)
    {
        kind = kVectorComponent;
        component = uint32_t(v - kVector);
    }
    else
        return false;
    const std::string name = rest.substr(0, dot);
    outAttribute = FastPropertyName::HashName(name.c_str()) | component << 28 | kind << 30;
    return true;
}

// Resolves the name hash to a property id once, at binding time, so reading and writing values
// need no name lookup. The component and kind bits pass through unchanged, and an unknown name
// becomes kUnknownProperty.
int RendererMaterialAnimationBinding::BindValue(Object& target, uint32_t attribute, BoundCurve& outBound) const
{
    const int32_t id = FastPropertyName::FindByNameHash(attribute & kPropertyMask);
    const uint32_t property = id < 0 ? kUnknownProperty : uint32_t(id) & kPropertyMask;
    outBound.targetObject = &target;
    outBound.attribute = (attribute & ~kPropertyMask) | property;
    return kFloatClassID;
}

// Looks where SetFloatValue writes first, the property block, and falls back to the materials when
// the block lacks the property. With neither, or without a renderer, the value is 0.
float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bound) const
{
    Renderer* renderer = BoundRenderer(bound);
    if (!renderer)
        return 0;
    const MaterialAttribute a = Decode(bound.attribute);
    if (const MaterialPropertyBlock* block = renderer->GetPropertyBlock())
    {
        if (a.kind == kFloatProperty)
        {
            if (const float* value = block->FindFloat(a.property))
                return *value;
        }
        else if (const float* vector = block->FindVector(a.property))
        {
            const float value = vector[a.component];
            // The block keeps colours linear in a linear-space project; the curve is in gamma space.
            return a.kind == kColorComponent && IsLinearColorSpaceActive() ? LinearToGammaSpace(value) : value;
        }
    }
    // The first material that has the property decides; empty slots and materials without it are
    // skipped.
    for (int i = 0; i < renderer->GetMaterialCount(); ++i)
    {
        Norvo::Material* material = renderer->GetMaterial(i).Get();
        if (!material || !material->HasProperty(a.property))
            continue;
        if (a.kind == kFloatProperty)
            return material->GetFloat(a.property);
        // Vector properties are read through GetColor as well, so x, y, z and w come from r, g, b
        // and a.
        const ColorRGBAf color = material->GetColor(a.property);
        const float components[4] = {color.r, color.g, color.b, color.a};
        return components[a.component];
    }
    return 0;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Renderer* renderer = BoundRenderer(bound);
    if (!renderer)
        return;
    const MaterialAttribute a = Decode(bound.attribute);
    // Writes go to the renderer's own block, made on the first write, and not to the materials,
    // which other renderers may share.
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    if (a.kind == kVectorComponent)
        block.SetVectorComponent(a.property, value, 4, a.component);
    else if (a.kind == kColorComponent)
        block.SetColorComponent(a.property, value, 4, a.component);
    else if (a.kind == kFloatProperty)
        block.SetFloat(a.property, value);
    // The block was edited in place and not through SetPropertyBlock, so its hash has to be
    // recomputed here.
    renderer->UpdatePropertyBlockHash();
}

// --- material slots ---

bool RendererAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                               uint32_t& outAttribute) const
{
    const size_t close = attribute.find(']');
    const size_t open = attribute.find('[');
    if (attribute.empty() || close == std::string::npos || open == std::string::npos ||
        attribute.compare(0, sizeof(kMaterialSlotPrefix) - 1, kMaterialSlotPrefix) != 0 || close < open)
        return false;
    // "m_Materials.Array.data[2]" gives 2, which becomes the whole attribute; no component or kind
    // is packed in.
    const int index = std::atoi(attribute.substr(open + 1, close - open - 1).c_str());
    if (index == -1 || !isPPtrCurve)
        return false;
    outAttribute = uint32_t(index);
    return true;
}

int RendererAnimationBinding::GetValueType() const
{
    return ClassID::kMaterial;
}

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int instanceID) const
{
    Renderer* renderer = BoundRenderer(bound);
    const int slot = int(bound.attribute);
    // A negative slot passes this test, but SetMaterial ignores it.
    if (renderer && slot < renderer->GetMaterialCount())
        renderer->SetMaterial(PPtr<Norvo::Material>::FromInstanceID(instanceID), slot);
}

int RendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    Renderer* renderer = BoundRenderer(bound);
    const int slot = int(bound.attribute);
    // GetMaterialInstanceID does no range check, so both ends are tested here. The material count
    // may have shrunk since the curve was bound; such a slot reads as 0.
    return renderer && slot >= 0 && slot < renderer->GetMaterialCount() ? renderer->GetMaterialInstanceID(slot) : 0;
}

// --- sprites ---

bool SpriteRendererAnimationBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                     uint32_t& outAttribute) const
{
    if (!isPPtrCurve || attribute != "m_Sprite")
        return false;
    // A renderer has one sprite, so there is nothing to encode.
    outAttribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::GetValueType() const
{
    return ClassID::kSprite;
}

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int instanceID) const
{
    if (SpriteRenderer* renderer = BoundSpriteRenderer(bound))
        renderer->SetSprite(PPtr<Sprite>::FromInstanceID(instanceID));
}

int SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    SpriteRenderer* renderer = BoundSpriteRenderer(bound);
    return renderer ? renderer->GetSprite().GetInstanceID() : 0;
}

// --- registration ---

void RegisterRendererAnimationBindings()
{
    // A repeated call reuses the existing objects and registers the same pointers again. Both
    // bindings belong to the renderer class and are told apart by their custom type.
    if (!s_SlotBinding)
        s_SlotBinding = new RendererAnimationBinding();
    if (!s_MaterialBinding)
        s_MaterialBinding = new RendererMaterialAnimationBinding();
    GetAnimationBindingCache().RegisterBinding(ClassID::kRenderer, RendererAnimationBinding::kCustomType,
                                               s_SlotBinding);
    GetAnimationBindingCache().RegisterBinding(ClassID::kRenderer, RendererMaterialAnimationBinding::kCustomType,
                                               s_MaterialBinding);
}

void UnregisterRendererAnimationBindings()
{
    // The cache holds plain pointers to the bindings, so its entries are set to null before the
    // objects are deleted.
    GetAnimationBindingCache().RegisterBinding(ClassID::kRenderer, RendererAnimationBinding::kCustomType, nullptr);
    GetAnimationBindingCache().RegisterBinding(ClassID::kRenderer, RendererMaterialAnimationBinding::kCustomType,
                                               nullptr);
    delete s_SlotBinding;
    delete s_MaterialBinding;
    s_SlotBinding = nullptr;
    // Null again, so a later register call creates new bindings.
    s_MaterialBinding = nullptr;
}

// Kept apart from the two renderer bindings because it is registered for the sprite renderer
// class; Renderer::InitializeClass does not call it.
void RegisterSpriteRendererAnimationBinding()
{
    if (!s_SpriteBinding)
        s_SpriteBinding = new SpriteRendererAnimationBinding();
    GetAnimationBindingCache().RegisterBinding(ClassID::kSpriteRenderer, SpriteRendererAnimationBinding::kCustomType,
                                               s_SpriteBinding);
}

void UnregisterSpriteRendererAnimationBinding()
{
    GetAnimationBindingCache().RegisterBinding(ClassID::kSpriteRenderer, SpriteRendererAnimationBinding::kCustomType,
                                               nullptr);
    delete s_SpriteBinding;
    s_SpriteBinding = nullptr;
}
