// Animation curves named "blendShape." + a channel name drive that channel's weight.
#include <cstring>

#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/BlendshapePropertyBinding.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/MeshRendering/Renderers/SkinnedMeshTestFixture.h"

namespace
{
uint32_t Crc(const char* text)
{
    return CrcFinish(CrcUpdate(CrcInit(), text, std::strlen(text)));
}

// Channels "Blink", "Smile", "Frown", each of one empty frame, hashed by name.
void AddChannels(Mesh& mesh)
{
    BlendShapeData& data = mesh.GetBlendShapeData();
    for (const char* name : {"Blink", "Smile", "Frown"})
    {
        MeshBlendShapeChannel channel;
        channel.name.Assign(name, kMemBaseObject);
        channel.nameHash = Crc(name);
        channel.frameIndex = int32_t(data.shapes.size());
        channel.frameCount = 1;
        data.channels.push_back(channel);
        data.shapes.push_back(MeshBlendShape());
        data.fullWeights.push_back(100);
    }
}

class BlendShapeBinding : public SkinnedMeshTest
{
  protected:
    const IAnimationBinding* Binding() const
    {
        return GetAnimationBindingCache().FindCustomBinding(ClassID::kSkinnedMeshRenderer,
                                                            BlendshapePropertyBinding::kCustomType);
    }
};
} // namespace

TEST_F(BlendShapeBinding, CurvesBindByChannelNameAndDriveTheWeights)
{
    const IAnimationBinding* binding = Binding();
    ASSERT_NE(nullptr, binding) << "registered with the class";
    uint32_t attribute = 0;
    EXPECT_FALSE(binding->GenerateBinding("blendShape.Smile", true, attribute)) << "no reference curves";
    EXPECT_FALSE(binding->GenerateBinding("material._Color.r", false, attribute));
    ASSERT_TRUE(binding->GenerateBinding("blendShape.Smile", false, attribute));
    EXPECT_EQ(Crc("Smile"), attribute) << "the name alone, without the prefix";

    Mesh* mesh = MakeSkinnedMesh(4, 2);
    AddChannels(*mesh);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
    BoundCurve bound;
    EXPECT_EQ(BlendshapePropertyBinding::kFloatClassID, binding->BindValue(*renderer, attribute, bound));
    EXPECT_EQ(1u, bound.attribute);
    binding->SetFloatValue(bound, 42);
    EXPECT_EQ(42.0f, renderer->GetBlendShapeWeight(1));
    EXPECT_EQ(42.0f, binding->GetFloatValue(bound));
    EXPECT_EQ(0, binding->GetPPtrValue(bound));

    BoundCurve missing;
    EXPECT_EQ(-1, binding->BindValue(*renderer, Crc("Wink"), missing));
    SkinnedMeshRenderer* bare = MakeRenderer(nullptr, 0);
    EXPECT_EQ(-1, binding->BindValue(*bare, attribute, missing)) << "no mesh";
}

TEST_F(BlendShapeBinding, PropertyPathsAndCurveAttributesMapBothWays)
{
    Mesh* mesh = MakeSkinnedMesh(4, 2);
    AddChannels(*mesh);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
    struct Case
    {
        const char* path;
        const char* attribute;
    };
    const Case cases[] = {
        {"m_BlendShapeWeights.Array.data[2]", "blendShape.Frown"},
        {"m_BlendShapeWeights.Array.data[0]", "blendShape.Blink"},
        {"m_BlendShapeWeights.Array.data[3]", ""}, // past the channels
        {"m_BlendShapeWeights.Array.data[]", ""},
        {"m_Materials.Array.data[0]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.attribute, BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(*renderer, c.path))
            << c.path;
    EXPECT_EQ("", BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(
                      *mesh, "m_BlendShapeWeights.Array.data[0]"))
        << "not a skinned mesh renderer";
    BoundCurve bound;
    bound.targetObject = renderer;
    bound.attribute = 2;
    EXPECT_EQ("m_BlendShapeWeights.Array.data[2]", BlendshapePropertyBinding::CurveAttributeToSerializedPath(bound));
}
