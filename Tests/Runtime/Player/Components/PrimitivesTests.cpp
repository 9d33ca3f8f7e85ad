/*
 * Checks that CreatePrimitive adds the right components and calls the rendering and physics
 * services in the right order. The fixture replaces those services with recorders that append a
 * line of text to one shared list, which each test compares or expects to be empty. The last test
 * takes the recorders away to show that the components do not depend on them.
 */
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/Primitives.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Tests/Runtime/Player/Components/ComponentTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::string> Names;

// Static so that the lambdas in SetUp, which capture nothing, can reach it. It survives from test
// to test, so SetUp empties it.
Names& Calls()
{
    static Names calls;
    return calls;
}

class RecordingPhysics : public IPhysics
{
  public:
    void SetCapsuleColliderHeight(Norvo::Component& capsule, float height) override
    {
        // std::to_string prints a float with six decimals, so a height of 2 is recorded as
        // "2.000000".
        Calls().push_back(capsule.GetClassName() + " height " + std::to_string(height));
    }
};

class Primitives : public ComponentTest
{
  protected:
    void SetUp() override
    {
        // The base goes first because it resets the player services; hooks installed before it
        // could be lost.
        ComponentTest::SetUp();
        Calls().clear();
        RenderingServices& rendering = GetRenderingServices();
        rendering.setBuiltinSharedMesh = [](Norvo::Component& meshFilter, const char* mesh)
        { Calls().push_back(meshFilter.GetClassName() + " mesh " + mesh); };
        rendering.setDefaultMaterial = [](Norvo::Component& renderer)
        { Calls().push_back(renderer.GetClassName() + " default material"); };
        SetIPhysics(&m_Physics);
    }
    void TearDown() override
    {
        // The pointer is withdrawn while m_Physics still exists, since the recorder dies with the
        // fixture.
        SetIPhysics(nullptr);
        ComponentTest::TearDown();
    }

    RecordingPhysics m_Physics;
};

struct PrimitiveCase
{
    int type;
    const char* name;
    const char* collider;
    const char* mesh;
    // True when a height call is expected. Cylinder sets it too, because it also uses a
    // CapsuleCollider.
    bool capsule;
};

TEST_F(Primitives, EachTypeGetsItsComponentsMeshColliderStepAndMaterial)
{
    const PrimitiveCase cases[] = {
        {0, "Sphere", "SphereCollider", "New-Sphere.fbx", false},
        {1, "Capsule", "CapsuleCollider", "New-Capsule.fbx", true},
        {2, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx", true},
        {3, "Cube", "BoxCollider", "Cube.fbx", false},
        {4, "Plane", "MeshCollider", "New-Plane.fbx", false},
        {5, "Quad", "MeshCollider", "Quad.fbx", false},
    };
    for (const PrimitiveCase& c : cases)
    {
        // Every type starts with an empty list, or the calls of the previous one would be compared
        // again.
        Calls().clear();
        LogCapture log;
        Norvo::GameObject* primitive = Norvo::CreatePrimitive(c.type);
        ASSERT_NE(primitive, nullptr) << c.name;
        EXPECT_STREQ(primitive->GetName(), c.name);
        EXPECT_TRUE(primitive->IsActive());
        EXPECT_EQ(ComponentNames(*primitive), (Names{"Transform", "MeshFilter", c.collider, "MeshRenderer"})) << c.name;
        // For type 2 this gives "MeshFilter mesh New-Cylinder.fbx", then the capsule height, then
        // the material line.
        Names expected{std::string("MeshFilter mesh ") + c.mesh};
        if (c.capsule)
            expected.push_back("CapsuleCollider height 2.000000");
        expected.push_back("MeshRenderer default material");
        EXPECT_EQ(Calls(), expected) << c.name;
        EXPECT_EQ(log.Count(), 0u) << log.All();
    }
}

TEST_F(Primitives, ATypeOutsideTheSixCreatesNothing)
{
    // 6 is the first value past Quad, -1 tests the lower end, and 1000 lies far outside.
    for (int type : {6, -1, 1000})
        EXPECT_EQ(Norvo::CreatePrimitive(type), nullptr) << type;
    // A null result alone would not show a game object left behind, so the registry is searched as
    // well.
    std::vector<Object*> created;
    Object::FindObjectsOfType(ClassOf("GameObject"), &created, false);
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Primitives, WithoutRenderingOrPhysicsTheComponentsAreStillMade)
{
    // A default-constructed value replaces both hooks set in SetUp, leaving nothing to call.
    GetRenderingServices() = RenderingServices();
    SetIPhysics(nullptr);
    Norvo::GameObject* capsule = Norvo::CreatePrimitive(Norvo::kPrimitiveCapsule);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(ComponentNames(*capsule), (Names{"Transform", "MeshFilter", "CapsuleCollider", "MeshRenderer"}));
    EXPECT_TRUE(Calls().empty());
}
} // namespace
