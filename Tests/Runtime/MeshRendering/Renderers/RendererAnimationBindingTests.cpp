/*
 * Runs animation curves against renderers along the path an animated value takes: a property text
 * is turned into a 32-bit attribute, the attribute is bound to a target object, and values are
 * then written and read through the bound curve. The bindings come from the shared binding cache,
 * looked up by class and custom type. Float curves on material properties write to the renderer's
 * property block and read from it or, failing that, from the materials. Reference curves on
 * material slots and sprites carry instance IDs instead of floats.
 */
#include <string>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/RendererAnimationBindings.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Runtime/Shading/LinearColorSpace.h"

namespace
{
class RendererAnimationBindings : public RendererTest
{
  protected:
    static const IAnimationBinding& Binding(int classID, int type)
    {
        const IAnimationBinding* binding = GetAnimationBindingCache().FindCustomBinding(classID, type);
        EXPECT_NE(binding, nullptr);
        return *binding;
    }
    // Material properties and material slots are both registered for the base renderer class, so
    // only the custom type tells the two bindings apart.
    static const IAnimationBinding& MaterialBinding()
    {
        return Binding(ClassID::kRenderer, RendererMaterialAnimationBinding::kCustomType);
    }
    static const IAnimationBinding& SlotBinding()
    {
        return Binding(ClassID::kRenderer, RendererAnimationBinding::kCustomType);
    }
    // Generates and binds the text on the renderer; fails the test when refused.
    static BoundCurve Bind(const IAnimationBinding& binding, Object& target, const char* text, bool pptr)
    {
        uint32_t attribute = 0;
        // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(binding.GenerateBinding(text, pptr, attribute)) << text;
        BoundCurve bound;
        binding.BindValue(target, attribute, bound);
        return bound;
    }
};
} // namespace

TEST_F(RendererAnimationBindings, MaterialPropertyTexts)
{
    // The expected attribute, field by field: kind in the top two bits, component in the next two,
    // and the hash of the property name in the low 28. For "material._Color.a", kind 1 and
    // component 3 give 0x70000000 combined with the hash of "_Color".
    struct Case
    {
        const char* text;
        bool pptr;
        bool accepted;
        uint32_t kind;
        uint32_t component;
        const char* property;
    };
    // A colour letter gives kind 1, a vector letter kind 0, and no suffix kind 2. The refused rows
    // cover a suffix of several letters, an unknown letter, a reference curve on a float property
    // and a wrong prefix. Their last three fields are never compared.
    const Case cases[] = {
        {"material._Color.a", false, true, 1, 3, "_Color"},
        {"material._Cutoff", false, true, 2, 0, "_Cutoff"},
        {"material._MainTex_ST.z", false, true, 0, 2, "_MainTex_ST"},
        {"material._Color.rgb", false, false, 0, 0, ""},
        {"material._Color.q", false, false, 0, 0, ""},
        {"material._Color", true, false, 0, 0, ""},
        {"materials._Color", false, false, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        uint32_t attribute = 0;
        ASSERT_EQ(MaterialBinding().GenerateBinding(c.text, c.pptr, attribute), c.accepted) << c.text;
        if (!c.accepted)
            continue;
        EXPECT_EQ(attribute >> 30, c.kind) << c.text;
        EXPECT_EQ((attribute >> 28) & 3, c.component) << c.text;
        EXPECT_EQ(attribute & 0x0FFFFFFF, FastPropertyName::HashName(c.property)) << c.text;
    }
}

TEST_F(RendererAnimationBindings, ColourWritesGoToThePropertyBlockOnly)
{
    GetPropertyID("_Color");
    Norvo::Material* shared = MakeMaterial("Shared");
    // White is the same in gamma and linear space, so the material's value reads as 1 whichever
    // space is active.
    shared->SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 1, 1, 1));
    MeshRenderer* animated = MakeMeshRenderer(MakeMesh({1}), {shared});
    MeshRenderer* other = MakeMeshRenderer(MakeMesh({1}), {shared});
    // With linear colour active, a write converts the animated value before storing it and a read
    // converts it back: 0.5 is stored as about 0.214 and returned as 0.5. The conversion applies
    // to alpha as well.
    ScopedColorSpace linear(true);
    const BoundCurve bound = Bind(MaterialBinding(), *animated, "material._Color.a", false);

    MaterialBinding().SetFloatValue(bound, 0.5f);
    ASSERT_NE(animated->GetPropertyBlock(), nullptr);
    const float* stored = animated->GetPropertyBlock()->FindVector(GetPropertyID("_Color"));
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored[3], 0.214f, 1e-3f) << "kept linear in the block";
    EXPECT_NEAR(MaterialBinding().GetFloatValue(bound), 0.5f, 1e-4f);
    EXPECT_NE(animated->GetPropertyBlockHash(), 0u);

    EXPECT_FLOAT_EQ(shared->GetColor(GetPropertyID("_Color")).a, 1.0f) << "the material is untouched";
    EXPECT_EQ(other->GetPropertyBlock(), nullptr);
    // This renderer shares the material but has no block, so its read goes to the material and
    // still gives 1, not the 0.5 written through the first renderer.
    const BoundCurve otherBound = Bind(MaterialBinding(), *other, "material._Color.a", false);
    EXPECT_FLOAT_EQ(MaterialBinding().GetFloatValue(otherBound), 1.0f) << "read from the material";
}

TEST_F(RendererAnimationBindings, ReadsFallBackToTheFirstMaterialWithTheProperty)
{
    Norvo::Material* plain = MakeMaterial("Plain");
    Norvo::Material* withCutoff = MakeMaterial("Cutout");
    // Only the second material is given this value, so reading 0.3 shows that the search does not
    // stop at slot 0.
    withCutoff->SetFloat(GetPropertyID("_Cutoff"), 0.3f);
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {plain, withCutoff});
    const BoundCurve bound = Bind(MaterialBinding(), *renderer, "material._Cutoff", false);
    EXPECT_FLOAT_EQ(MaterialBinding().GetFloatValue(bound), 0.3f);

    // Generating accepts any well-formed name, since it only stores a hash. Binding finds that the
    // property does not exist and puts the unknown marker in the low 28 bits, after which reads
    // give 0.
    const BoundCurve unknown = Bind(MaterialBinding(), *renderer, "material._NoSuchProperty", false);
    EXPECT_EQ(unknown.attribute & 0x0FFFFFFF, RendererMaterialAnimationBinding::kUnknownProperty);
    EXPECT_EQ(MaterialBinding().GetFloatValue(unknown), 0.0f);
}

TEST_F(RendererAnimationBindings, MaterialSlots)
{
    // The number in the brackets becomes the attribute itself. No renderer is involved at this
    // stage, so index 2 is accepted without knowing how many slots there are; a float curve, a
    // missing index and a negative index are refused.
    uint32_t attribute = 0;
    EXPECT_TRUE(SlotBinding().GenerateBinding("m_Materials.Array.data[2]", true, attribute));
    EXPECT_EQ(attribute, 2u);
    EXPECT_FALSE(SlotBinding().GenerateBinding("m_Materials.Array.data[2]", false, attribute));
    EXPECT_FALSE(SlotBinding().GenerateBinding("m_Materials.Array.data", true, attribute));
    EXPECT_FALSE(SlotBinding().GenerateBinding("m_Materials.Array.data[-1]", true, attribute));

    Norvo::Material* a = MakeMaterial("A");
    Norvo::Material* b = MakeMaterial("B");
    MeshRenderer* renderer = MakeMeshRenderer(MakeMesh({1}), {a, a});
    const BoundCurve slot1 = Bind(SlotBinding(), *renderer, "m_Materials.Array.data[1]", true);
    SlotBinding().SetPPtrValue(slot1, b->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialInstanceID(1), b->GetInstanceID());
    EXPECT_EQ(SlotBinding().GetPPtrValue(slot1), b->GetInstanceID());

    // Two materials mean that slots 0 and 1 exist. Binding slot 2 still works, but writing through
    // it does not grow the list, and reading gives instance ID 0.
    const BoundCurve slot2 = Bind(SlotBinding(), *renderer, "m_Materials.Array.data[2]", true);
    SlotBinding().SetPPtrValue(slot2, b->GetInstanceID());
    EXPECT_EQ(renderer->GetMaterialCount(), 2) << "a slot past the materials is ignored";
    EXPECT_EQ(SlotBinding().GetPPtrValue(slot2), 0);
}

TEST_F(RendererAnimationBindings, SpriteReferenceCurves)
{
    const IAnimationBinding& binding = Binding(ClassID::kSpriteRenderer, SpriteRendererAnimationBinding::kCustomType);
    // Starts at 1 so that the 0 expected below must have been written by the accepted call.
    uint32_t attribute = 1;
    EXPECT_FALSE(binding.GenerateBinding("m_Sprite", false, attribute));
    EXPECT_TRUE(binding.GenerateBinding("m_Sprite", true, attribute));
    EXPECT_EQ(attribute, 0u);

    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("S", "Transform", "SpriteRenderer", nullptr);
    SpriteRenderer* renderer = gameObject->QueryComponent<SpriteRenderer>();
    Sprite* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    BoundCurve bound;
    // Binding returns the class of the objects the curve refers to, here a sprite.
    EXPECT_EQ(binding.BindValue(*renderer, attribute, bound), ClassID::kSprite);
    binding.SetPPtrValue(bound, sprite->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite().GetInstanceID(), sprite->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(bound), sprite->GetInstanceID());
}
