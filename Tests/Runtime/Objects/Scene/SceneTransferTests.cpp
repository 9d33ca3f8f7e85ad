/*
 * Checks which bytes scene objects write, what a read or a live copy restores from them, and which
 * fields their type trees name. Most tests write an object to a byte vector, read it into a second
 * object and compare the two. Source and target live in the same per-test registry, so an instance
 * ID read from the bytes leads to a component that is still alive. The last test covers component
 * names and the repair of a one-sided link to a game object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"
#include "Tests/Support/LogCapture.h"

using Norvo::Component;
using Norvo::GameObject;

namespace
{
class SceneTransfer : public SceneTest
{
};

// Lists direct children in order and does not descend, so the inner nodes of a vector stay out of
// the comparison.
std::vector<std::string> ChildNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    return names;
}

TEST_F(SceneTransfer, GameObjectWithComponentsRoundTripsThroughBinaryWriteAndRead)
{
    GameObject* source = MakeGameObject("Player");
    // Becomes entry 2, after the transform and the probe that MakeGameObject attaches.
    Component* renderer = Attach<SceneTestMeshRenderer>(*source);
    source->SetLayer(9);
    source->SetTag(3);
    source->Activate();

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    // count, 3 x (class id, instance id, 0), layer, name "Player" + 2 pad, tag, active
    ASSERT_EQ(bytes.size(), 4u + 3u * 12u + 4u + 4u + 8u + 2u + 1u);
    int32_t count;
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(count, 3);
    int32_t rendererEntry[3];
    // Skips the count and two entries: 4 + 2 * 12 = 28.
    std::memcpy(rendererEntry, bytes.data() + 4 + 2 * 12, 12);
    EXPECT_EQ(rendererEntry[0], SceneTestMeshRenderer::kClassID);
    EXPECT_EQ(rendererEntry[1], renderer->GetInstanceID());
    EXPECT_EQ(rendererEntry[2], 0);

    // Starts without components, so whatever it lists afterwards came from the bytes.
    GameObject* target = Make<GameObject>();
    ReadObjectFromVector(*target, bytes);
    EXPECT_STREQ(target->GetName(), "Player");
    EXPECT_EQ(target->GetLayer(), 9u);
    EXPECT_EQ(target->GetTag(), 3);
    EXPECT_TRUE(target->IsSelfActive());
    ASSERT_EQ(target->GetComponentCount(), 3);
    // Read references stay unresolved until first use.
    EXPECT_FALSE(target->GetComponentContainerInternal()[2].second.IsResolved());
    // Reading restores references and clones nothing: both game objects end up pointing at the
    // same component instances.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(target->GetComponentClassIDAtIndex(i), source->GetComponentClassIDAtIndex(i));
        EXPECT_EQ(target->GetComponentPtrAtIndex(i), source->GetComponentPtrAtIndex(i));
    }

    // Writing the read object gives the same bytes.
    std::vector<uint8_t> again;
    // By now the loop has used the target's references, so this also covers writing them after
    // first use.
    WriteObjectToVector(*target, again);
    EXPECT_EQ(again, bytes);
}

TEST_F(SceneTransfer, LiveCopiesLeaveComponentListsAndGameObjectLinksAlone)
{
    GameObject* source = MakeGameObject("Source");
    GameObject* target = MakeGameObject("Target");
    source->SetLayer(4);
    // Name and layer are copied, while the target keeps its own two components. The probes at
    // index 1 must therefore still differ.
    CopySerialized(*source, *target);
    EXPECT_STREQ(target->GetName(), "Source");
    EXPECT_EQ(target->GetLayer(), 4u);
    ASSERT_EQ(target->GetComponentCount(), 2);
    EXPECT_NE(target->GetComponentPtrAtIndex(1), source->GetComponentPtrAtIndex(1));

    Component* from = source->GetComponentPtrAtIndex(1);
    Component* to = target->GetComponentPtrAtIndex(1);
    // Copying between attached components must not move the target to the source's game object,
    // unlike the write and read further down.
    CopySerialized(*from, *to);
    EXPECT_EQ(from->GetGameObject(), source);
    EXPECT_EQ(to->GetGameObject(), target);

    // A plain write and read of a component carries its link.
    Component* detached = Make<SceneTestProbe>();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*from, bytes);
    ReadObjectFromVector(*detached, bytes);
    EXPECT_EQ(detached->GetGameObject(), source);
}

TEST_F(SceneTransfer, TypeTreesNameTheFieldsInOrderWithTheirFlags)
{
    GameObject* object = MakeGameObject("Tree");
    TypeTree tree;
    GenerateTypeTree(*object, tree);
    EXPECT_STREQ(tree.m_Type.c_str(), "GameObject");
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Component", "m_Layer", "m_Name", "m_Tag", "m_IsActive"}));
    const TypeTree* components = FindTypeTreeChild(tree, "m_Component");
    ASSERT_NE(components, nullptr);
    EXPECT_STREQ(components->m_Type.c_str(), "vector");
    // Masks before comparing, so other flags may be set as well without failing the test.
    EXPECT_EQ(components->m_MetaFlag & 0x10041u, 0x10041u);
    // The dotted path walks one tree level per name: vector, its Array, the element pair, then the
    // pair's second half.
    const TypeTree* second = FindTypeTreeChild(tree, "m_Component.Array.data.second");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->m_Type.c_str(), "PPtr<Component>");
    EXPECT_STREQ(FindTypeTreeChild(tree, "m_Component.Array.data")->m_Type.c_str(), "pair");
    EXPECT_STREQ(FindTypeTreeChild(tree, "m_Tag")->m_Type.c_str(), "UInt16");

    TypeTree copyTree;
    // With this flag the component list drops out of the tree and the other four fields keep their
    // order.
    GenerateTypeTree(*object, copyTree, kIgnoreGameObjectLink);
    EXPECT_EQ(ChildNames(copyTree), (std::vector<std::string>{"m_Layer", "m_Name", "m_Tag", "m_IsActive"}));

    TypeTree behaviourTree;
    // This behaviour was never attached to a game object; its tree still names the link field.
    GenerateTypeTree(*Make<SceneTestBehaviour>(), behaviourTree);
    EXPECT_EQ(ChildNames(behaviourTree), (std::vector<std::string>{"m_GameObject", "m_Enabled"}));
    EXPECT_STREQ(FindTypeTreeChild(behaviourTree, "m_GameObject")->m_Type.c_str(), "PPtr<GameObject>");
    EXPECT_STREQ(FindTypeTreeChild(behaviourTree, "m_Enabled")->m_Type.c_str(), "UInt8");
}

TEST_F(SceneTransfer, BehaviourEnabledFlagRoundTrips)
{
    auto* source = Make<SceneTestBehaviour>();
    source->SetEnabled(false);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    // 8 bytes of link and 1 of flag make 9, which alignment to 4 rounds up to 12.
    EXPECT_EQ(bytes.size(), 12u) << "link (8 bytes), flag, alignment";
    auto* target = Make<SceneTestBehaviour>();
    ReadObjectFromVector(*target, bytes);
    EXPECT_FALSE(target->GetEnabled());
}

TEST_F(SceneTransfer, ComponentNamesAndConsistency)
{
    // Without a game object the class name stands in for the name.
    Component* detached = Make<SceneTestMeshRenderer>();
    EXPECT_STREQ(detached->GetName(), "SceneTestMeshRenderer");
    // Nothing is checked afterwards; the call just has to return when there is no owner to rename.
    detached->SetName("ignored");

    GameObject* object = MakeGameObject("Owner");
    // Once attached, a component reads and writes its owner's name, so renaming the probe renames
    // the game object.
    Component* listed = object->GetComponentPtrAtIndex(1);
    EXPECT_STREQ(listed->GetName(), "Owner");
    listed->SetName("Renamed");
    EXPECT_STREQ(object->GetName(), "Renamed");

    LogCapture quiet;
    listed->CheckConsistency();
    EXPECT_EQ(quiet.Count(), 0u);

    // A component whose game object does not list it is appended, with one message.
    Component* stray = Make<SceneTestProbe>();
    // Sets one side of the link: the component knows the object, but the object's list does not
    // hold the component. The repair appends it as entry 2, taking the count from 2 to 3.
    stray->SetGameObjectInternal(object);
    SceneEvents().clear();
    LogCapture log;
    stray->CheckConsistency();
    EXPECT_EQ(log.CountContaining("CheckConsistency: GameObject does not reference component SceneTestProbe. Fixing."),
              1u);
    EXPECT_EQ(object->GetComponentCount(), 3);
    EXPECT_EQ(object->GetComponentPtrAtIndex(2), stray);
}
} // namespace
