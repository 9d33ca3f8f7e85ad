#include <gtest/gtest.h>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Tests/Runtime/TerrainSystem/TreeTestFixture.h"

class TreeComponents : public TreeTest
{
  protected:
    // A directional zone of strength 2 and turbulence 3 blowing along world +z, without a pulse.
    void MakeWind()
    {
        Norvo::GameObject& zone = MakeObject("Wind", Vector3f(0, 0, 0), "WindZone");
        WindZone& wind = *zone.QueryComponent<WindZone>();
        wind.m_WindMain = 2;
        wind.m_WindTurbulence = 3;
        wind.m_WindPulseMagnitude = 0;
    }
    static void WillRender(Norvo::GameObject& gameObject)
    {
        MessagePayload none;
        gameObject.SendMessage(Messages::kOnWillRenderObject, none);
    }
    static const float* Wind(Renderer& renderer)
    {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        static MaterialPropertyBlock kept;
        kept = block;
        return kept.FindVector(GetPropertyID("_Wind"));
    }
};

// Turned 90 degrees about y and scaled by 2, the tree takes the world's +z wind along its own -x, at
// full strength (scale does not enter), with the turbulence unchanged; earlier block properties go.
TEST_F(TreeComponents, TakesTheWindInItsOwnAxesOnItsMeshRenderer)
{
    MakeWind();
    Norvo::GameObject& tree = MakeObject("Tree", Vector3f(5, 0, 5), "MeshRenderer");
    Norvo::AddComponentUnchecked(tree, ClassID::kTree);
    Transform& transform = *static_cast<Transform*>(tree.GetTransform());
    transform.SetLocalEulerAngles(Vector3f(0, 90, 0));
    transform.SetLocalScale(Vector3f(2, 2, 2));
    Renderer& renderer = *tree.QueryComponent<Renderer>();
    renderer.GetOrCreatePropertyBlock().AddPropertyFloat(GetPropertyID("_Other"), 1);

    WillRender(tree);
    const float* wind = Wind(renderer);
    ASSERT_NE(wind, nullptr);
    EXPECT_NEAR(wind[0], -2.0f, 1e-4f);
    EXPECT_NEAR(wind[1], 0.0f, 1e-4f);
    EXPECT_NEAR(wind[2], 0.0f, 1e-4f);
    EXPECT_NEAR(wind[3], 3.0f, 1e-4f);
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_EQ(block.GetPropertyCount(), 1);
    EXPECT_NE(renderer.GetPropertyBlockHash(), 0u);
}

// Only a mesh renderer (class 23) takes the wind: a skinned one is left alone. Without zones the wind
// is zero.
TEST_F(TreeComponents, OnlyAMeshRendererTakesTheWind)
{
    Norvo::GameObject& skinned = MakeObject("Skinned", Vector3f(0, 0, 0), "SkinnedMeshRenderer");
    Norvo::AddComponentUnchecked(skinned, ClassID::kTree);
    WillRender(skinned);
    MaterialPropertyBlock block;
    skinned.QueryComponent<Renderer>()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetPropertyCount(), 0);

    Norvo::GameObject& calm = MakeObject("Calm", Vector3f(0, 0, 0), "MeshRenderer");
    Norvo::AddComponentUnchecked(calm, ClassID::kTree);
    WillRender(calm);
    const float* wind = Wind(*calm.QueryComponent<Renderer>());
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind[0], 0.0f);
    EXPECT_EQ(wind[3], 0.0f);
}
