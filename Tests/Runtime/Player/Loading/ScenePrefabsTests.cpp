// Prefab copies in scene sources, checked on the built scene: each copy is a hierarchy of its own under
// fresh ids, its overrides land on it alone, references inside the prefab point into the copy and
// references out of it are kept; a prefab holding copies of another has them made first.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
// A button (its renderer's light-probe anchor is its child label, its batch root the panel outside it)
// and a row holding one button. Scene ids below 100.
const char* const kPrefabs = R"(
shared
object 10 GameObject
  m_Name = "Button"
object 11 Transform
  m_GameObject = @10
object 12 MeshRenderer
  m_GameObject = @10
  m_LightProbeAnchor = @16
  m_StaticBatchRoot = @2
object 15 GameObject
  m_Name = "Label"
object 16 Transform
  m_GameObject = @15
  m_Father = @11
  m_LocalPosition = 0 1 0
object 17 MeshRenderer
  m_GameObject = @15
resource "UI/Button" @10
object 40 GameObject
  m_Name = "Row"
object 41 Transform
  m_GameObject = @40
prefab 50 "UI/Button" at 3 0 0
  Transform.m_Father = @41
)";

const char* const kPanel = R"(
object 1 GameObject
  m_Name = "Panel"
object 2 Transform
  m_GameObject = @1
)";

// Goes from the local id of the source text to the builder's instance id, then to the live object.
// The dynamic_cast gives null when the object is not a T, so a copy whose ids are laid out
// differently shows up as a null pointer rather than as an object of the wrong class.
template <class T> T* Built(const SceneBuilder& builder, int localID)
{
    return dynamic_cast<T*>(Object::IDToPointer(builder.GetInstanceID(localID)));
}

// The generators are added to the builder before the text is built. "room.scene" is the source
// name that comes back at the front of each error message; the scene's own name is read into a
// local and dropped, since no test here looks at it.
bool BuildText(SceneBuilder& builder, const std::string& text, std::string& error)
{
    AddSampleSceneGenerators(builder);
    std::string name;
    return BuildSceneFromText(builder, text, "room.scene", name, error);
}

TEST(ScenePrefabs, ThreeCopiesAreHierarchiesOfTheirOwnWithTheirOverrides)
{
    // Declared before the builder, and locals are destroyed in reverse order, so the runtime
    // outlives the builder that works inside it.
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    // The copies stand ahead of kPrefabs, so they name a resource and an object declared further
    // down and stay outside the shared part. The three cover a parented copy, a renamed one with
    // overrides on its child, and one made by @id with no position.
    ASSERT_TRUE(BuildText(builder,
                          std::string(kPanel) +
                              "prefab 100 \"UI/Button\" at 10 0 0\n"
                              "  Transform.m_Father = @2\n"
                              "prefab 200 \"UI/Button\" at 20 0 0\n"
                              "  GameObject.m_Name = \"Retry\"\n"
                              "  Label/GameObject.m_Name = \"Caption\"\n"
                              "  Label/MeshRenderer.m_Enabled = 0\n"
                              "prefab 300 @10\n"
                              "  Label/Transform.m_LocalPosition.y = 5\n" +
                              kPrefabs,
                          error))
        << error;
    const struct
    {
        // Local id of the hierarchy's root; the ids of its other objects are reached by adding to
        // it.
        int root;
        const char* name;
        float x;
        // Local id of the parent's Transform, not of its GameObject.
        int parent;        // 0: none
        const char* label; // its child's name: a path names the prefab's child, whatever it is renamed
        bool labelEnabled;
        float labelY;
    } copies[] = {
        {100, "Button", 10, 2, "Label", true, 1},
        {200, "Retry", 20, 0, "Caption", false, 1},
        {300, "Button", 0, 0, "Label", true, 5},
        {10, "Button", 0, 0, "Label", true, 1}, // the prefab itself, untouched
    };
    for (const auto& c : copies)
    {
        // Adds the root id to failure messages, since the same checks run for four hierarchies.
        SCOPED_TRACE(c.root);
        auto* root = Built<Norvo::GameObject>(builder, c.root);
        auto* transform = Built<Transform>(builder, c.root + 1);
        auto* renderer = Built<Renderer>(builder, c.root + 2);
        // A copy keeps the prefab's id spacing: new id = copy id + (old id - prefab root id). The
        // label's Transform is 16 under root 10, so it is 106 in copy 100, 206 in copy 200, and 16
        // again for the prefab itself.
        auto* label = Built<Transform>(builder, c.root + 6);
        auto* labelRenderer = Built<Renderer>(builder, c.root + 7);
        // ASSERT leaves the test at the first missing object, so the dereferences below never meet
        // a null.
        ASSERT_TRUE(root && transform && renderer && label && labelRenderer);
        EXPECT_STREQ(root->GetName(), c.name);
        // Transform and MeshRenderer. The label hangs below the root through its Transform and
        // does not count as a component.
        EXPECT_EQ(root->GetComponentCount(), 2);
        EXPECT_EQ(transform->GetGameObject(), root);
        EXPECT_FLOAT_EQ(transform->GetLocalPosition().x, c.x);
        // The table holds local ids while the transform reports an instance id, so the parent is
        // translated first; 0 stands for no parent on both sides.
        EXPECT_EQ(transform->GetParentInstanceID(), c.parent ? builder.GetInstanceID(c.parent) : 0);
        EXPECT_EQ(label->GetParent(), transform);
        ASSERT_EQ(transform->GetChildrenCount(), 1);
        EXPECT_EQ(transform->GetChild(0), label);
        // The prefab's @16 has to become the copy's own label: 206 for copy 200. An anchor left on
        // 16 would tie the copy to the prefab.
        EXPECT_EQ(renderer->GetLightProbeAnchor().GetInstanceID(), label->GetInstanceID());
        // @2 lies outside the button, so the copies and the prefab share the same panel here.
        EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), builder.GetInstanceID(2));
        EXPECT_STREQ(labelRenderer->GetGameObject()->GetName(), c.label);
        EXPECT_EQ(labelRenderer->GetEnabled(), c.labelEnabled);
        // Copy 300 overrides the y component alone, giving 5; the others keep the 1 written in the
        // prefab.
        EXPECT_FLOAT_EQ(label->GetLocalPosition().y, c.labelY);
    }
    // Moving one copy's label leaves the others where they were.
    Built<Transform>(builder, 106)->SetLocalPosition(Vector3f(0, 9, 0));
    // 206 and 16 are the same label in copy 200 and in the prefab. Both must still read 1 after
    // 106 was set to 9.
    EXPECT_FLOAT_EQ(Built<Transform>(builder, 206)->GetLocalPosition().y, 1);
    EXPECT_FLOAT_EQ(Built<Transform>(builder, 16)->GetLocalPosition().y, 1);
}

TEST(ScenePrefabs, APrefabHoldingACopyHasItMadeFirst)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    // Copy 500 comes first in the text, yet the row it copies is complete only once prefab 50 has
    // been made, so the order of the lines cannot be the order of the work.
    ASSERT_TRUE(BuildText(builder, std::string(kPanel) + "prefab 500 @40 at 0 7 0\n" + kPrefabs, error)) << error;
    // The row's own button is 50...57; the copy of the row holds the copy of that button at 510...517.
    for (int row : {40, 500})
    {
        SCOPED_TRACE(row);
        auto* rowTransform = Built<Transform>(builder, row + 1);
        // The button's Transform is 51 in the row, 11 above root 40, and therefore 511 in the
        // copy.
        auto* button = Built<Transform>(builder, row + 11);
        ASSERT_TRUE(rowTransform && button);
        ASSERT_EQ(rowTransform->GetChildrenCount(), 1);
        EXPECT_EQ(rowTransform->GetChild(0), button);
        // The 3 comes from the inner "at 3 0 0". It is local to the row, so moving the outer copy
        // leaves it alone.
        EXPECT_FLOAT_EQ(button->GetLocalPosition().x, 3);
        // The anchor is redirected twice: 16 becomes 56 in the row's button, then 516 in the
        // copied row.
        EXPECT_EQ(Built<Renderer>(builder, row + 12)->GetLightProbeAnchor().GetInstanceID(),
                  builder.GetInstanceID(row + 16));
    }
    // The outer "at 0 7 0" lands on the copied row's root.
    EXPECT_FLOAT_EQ(Built<Transform>(builder, 501)->GetLocalPosition().y, 7);
}

TEST(ScenePrefabs, MistakesNameTheirLine)
{
    const struct
    {
        const char* copy;
        const char* error;
    } cases[] = {
        {"prefab 100 @11\n", "room.scene:6: @11 is not a game object"},
        {"prefab 100 \"UI/Nothing\"\n", "room.scene:6: no resource \"UI/Nothing\" is a game object"},
        {"prefab 5 @10\n", "room.scene:6: local id 10 (the copy of @15) is used twice"},
        {"prefab 100 @10\n  Nope/MeshRenderer.m_Enabled = 0\n", "room.scene:7: the prefab's copy has no child 'Nope'"},
        {"prefab 100 @10\n  Light.m_Enabled = 0\n", "room.scene:7: the prefab's copy has no 'Light'"},
        {"prefab 100 @10\n  m_Enabled = 0\n", "room.scene:7: an override is '<object>.<field>'"},
        {"prefab 100 @10\n  Transform.m_Father = @16\n",
         "room.scene:6: a copy of a prefab is placed inside that prefab"},
        {"prefab 100 @10 at 1 2\n", "room.scene:6: expected 'prefab <id> @<id> [at <x> <y> <z>]' or 'prefab <id> "
                                    "\"path\" [at <x> <y> <z>]'"},
        {"prefab 100 @10\n  MeshRenderer.m_Nothing = 1\n", "room.scene:7: class MeshRenderer has no field 'm_Nothing'"},
    };
    for (const auto& c : cases)
    {
        // A new runtime and builder for each case, so nothing left by one failed build reaches the
        // next.
        WriterRuntime runtime(&RegisterSampleDataClasses);
        SceneBuilder builder;
        std::string error;
        EXPECT_FALSE(BuildText(builder, std::string(kPanel) + c.copy + kPrefabs, error)) << c.copy;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScenePrefabs, AChildWithALowerIdThanItsPrefabIsRefused)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    SceneBuilder builder;
    std::string error;
    EXPECT_FALSE(BuildText(builder,
                           "prefab 100 @10\n"
                           "object 10 GameObject\nobject 11 Transform\n  m_GameObject = @10\n"
                           "object 3 GameObject\nobject 4 Transform\n  m_GameObject = @3\n  m_Father = @11\n",
                           error));
    EXPECT_EQ(error, "room.scene:1: the prefab's @3 has a lower id than its root @10");
}
} // namespace
