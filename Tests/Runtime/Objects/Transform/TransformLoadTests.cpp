// The serialized form of a transform and the repair of hierarchies read from files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class TransformLoad : public TransformTest
{
};

// Copies the bytes out instead of casting the pointer, because an offset in a byte vector need not
// be aligned for T. Nothing checks the range, so a caller asserts the size of the vector first.
template <class T> T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

TEST_F(TransformLoad, StreamHoldsTenPackedFloatsThenChildrenThenFather)
{
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    Transform* second = MakeTransform("d", parent);
    // The quaternion already has unit length (0.36 + 0.64 = 1), so the floats in the stream can be
    // compared exactly with the ones given here.
    parent->SetLocalTRS(Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 2, 3), Vector3f(4, 5, 6));

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*parent, bytes);
    // The component's game-object link (two words), ten floats, count, two children, father.
    ASSERT_EQ(bytes.size(), 8u + 40u + 4u + 16u + 8u);
    const float expected[10] = {0, 0.6f, 0, 0.8f, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ReadAt<float>(bytes, 8 + 4 * static_cast<size_t>(i)), expected[i]) << i;
    // The floats fill bytes 8 to 47, so the count sits at 48. Each reference takes two words,
    // which puts the children at 52 and 60 and the father at 68, for 76 bytes in all. The first
    // word of a reference holds the instance ID.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 48), 2);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 52), child->GetInstanceID());
    EXPECT_EQ(ReadAt<int32_t>(bytes, 60), second->GetInstanceID());
    // The parent is a root, and a missing father is written as ID 0.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 68), 0);

    // Read back into a fresh transform: values as written, references resolve on first use.
    Transform* copy = Make<Transform>();
    // Emptied here so that the check at the end covers just the read and the getters after it.
    TransformEvents().clear();
    ReadObjectFromVector(*copy, bytes);
    // Reading marks its changes as pending but sends no message, as the empty event list below
    // confirms.
    EXPECT_EQ(copy->GetPendingChangeMask(), 0x0b);
    EXPECT_EQ(copy->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy->GetLocalScale(), Vector3f(4, 5, 6));
    // The stream carries no type, so it has to be worked out from the scale (4, 5, 6).
    EXPECT_EQ(copy->GetLocalTransformType(), kNonUniformScaleTransformType);
    ASSERT_EQ(copy->GetChildrenCount(), 2);
    // This must come before a child is fetched through GetChild, since fetching is what resolves a
    // reference.
    EXPECT_FALSE(copy->GetChildrenInternal()[0].IsResolved());
    EXPECT_EQ(copy->GetChild(1), second);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(TransformEvents().empty());

    // Copies between live objects leave the hierarchy out.
    WriteObjectToVector(*parent, bytes, kIgnoreGameObjectLink);
    // Of the 76 bytes, the link (8), the count with two children (20) and the father (8) are gone,
    // which leaves the ten floats. The vector still held the first stream, so the write replaces
    // its contents and does not append.
    EXPECT_EQ(bytes.size(), 40u);
}

TEST_F(TransformLoad, TypeTreeNamesTheFieldsWithTheirFlags)
{
    Transform* transform = MakeTransform("t");
    TypeTree tree;
    GenerateTypeTree(*transform, tree);
    struct Field
    {
        const char* path;
        const char* type;
        uint32_t metaFlags;
    };
    // The flags are spelled out as numbers so that a change to a field's flags shows up here as a
    // failure.
    const Field fields[] = {
        {"m_LocalRotation", "Quaternionf", 0x200800}, {"m_LocalPosition", "Vector3f", 0x200800},
        {"m_LocalScale", "Vector3f", 0x200800},       {"m_Children", "vector", 0x10041},
        {"m_Father", "PPtr<Transform>", 0x10001},
    };
    for (const Field& field : fields)
    {
        const TypeTree* node = FindTypeTreeChild(tree, field.path);
        ASSERT_NE(node, nullptr) << field.path;
        EXPECT_STREQ(node->m_Type.c_str(), field.type) << field.path;
        EXPECT_EQ(node->m_MetaFlag, field.metaFlags) << field.path;
    }
    // A dotted path steps into nested nodes, here from the rotation to one of its floats.
    const TypeTree* w = FindTypeTreeChild(tree, "m_LocalRotation.w");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->m_Type.c_str(), "float");
    EXPECT_EQ(w->m_ByteSize, 4);
    const TypeTree* element = FindTypeTreeChild(tree, "m_Children.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->m_Type.c_str(), "PPtr<Transform>");
    EXPECT_NE(FindTypeTreeChild(tree, "m_Father.m_PathID"), nullptr);

    // The same flag that shortens the stream must also remove both hierarchy fields from the tree,
    // or the tree would describe data that is not written.
    TypeTree copyTree;
    GenerateTypeTree(*transform, copyTree, kIgnoreGameObjectLink);
    EXPECT_EQ(FindTypeTreeChild(copyTree, "m_Children"), nullptr);
    EXPECT_EQ(FindTypeTreeChild(copyTree, "m_Father"), nullptr);
}

TEST_F(TransformLoad, ConsistencyRepairDropsBrokenChildEntriesWithOneErrorEach)
{
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    Transform* stranger = MakeTransform("s");
    Transform* strangerChild = MakeTransform("sc", stranger);
    // The list is changed directly, which leaves the father links of the children alone. It ends
    // up as child, child, child, missing, strangerChild.
    Transform::TransformList& list = parent->GetChildrenInternal();
    list.push_back(Transform::TransformRef(child));
    list.push_back(Transform::TransformRef(child));
    Transform::TransformRef missing;
    // This ID must belong to no object, so that resolving the reference fails.
    missing.SetUnresolvedInstanceID(-987654);
    list.push_back(missing);
    list.push_back(Transform::TransformRef(strangerChild));

    LogCapture log;
    parent->CheckConsistency();
    ASSERT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(parent->GetChild(0), child);
    // Two surplus entries of the same child give one message, not two.
    EXPECT_EQ(log.CountContaining("linked multiple times to parent"), 1u);
    EXPECT_EQ(log.CountContaining("CheckConsistency: Transform child can't be loaded"), 1u);
    EXPECT_EQ(log.CountContaining("CheckConsistency: Transform child has another parent"), 1u);
    // The repair removes the entry from the wrong list and leaves the child with the father it
    // names.
    EXPECT_EQ(strangerChild->GetParent(), stranger);
    EXPECT_TRUE(TransformEvents().empty());
}

TEST_F(TransformLoad, ConsistencyRepairClearsNonFiniteValuesAndRelinksAMissingChild)
{
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The arguments here are position, rotation, scale, whereas SetLocalTRS takes the rotation
    // first.
    child->SetLocalStateInternal(Vector3f(inf, 1, 2), Quaternionf(nan, 0, 0, 0), Vector3f(1, nan, 1));
    // The child still names its father, but the father no longer lists it.
    parent->GetChildrenInternal().clear();

    LogCapture log;
    child->CheckConsistency();
    // A bad rotation is replaced as a whole by the identity, while in position and scale just the
    // bad component becomes 0: (inf, 1, 2) turns into (0, 1, 2).
    EXPECT_EQ(child->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 1, 2));
    EXPECT_EQ(child->GetLocalScale(), Vector3f(1, 0, 1));
    ASSERT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(parent->GetChild(0), child);
    // Unlike the dropped entries in the test above, these repairs are silent.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TransformLoad, ALoadedParentRingIsCutWithAnError)
{
    // a <-> b, each the other's father and child, as a broken file could hold them; c hangs below b.
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b", a);
    Transform* c = MakeTransform("c", b);
    // SetParentInternal sets just the father link, so the matching list entry is added by hand on
    // the next line.
    a->SetParentInternal(b);
    b->GetChildrenInternal().push_back(Transform::TransformRef(a));

    LogCapture log;
    // The order decides the outcome: a is checked first and loses its father, so the checks of b
    // and c meet no ring and a single error is logged.
    a->CheckConsistency();
    b->CheckConsistency();
    c->CheckConsistency();
    EXPECT_EQ(log.CountContaining("loops back"), 1u);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(b->GetChildrenCount(), 1);
    EXPECT_EQ(b->GetChild(0), c);
    EXPECT_EQ(c->GetRoot(), a);
    // Walks in both directions end again.
    c->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(c->GetPosition(), Vector3f(1, 0, 0));
    a->SetLocalPosition(Vector3f(0, 1, 0));
    EXPECT_EQ(c->GetPosition(), Vector3f(1, 1, 0));

    // A transform that is its own father.
    Transform* self = MakeTransform("self");
    self->SetParentInternal(self);
    self->GetChildrenInternal().push_back(Transform::TransformRef(self));
    // Drops the message from the first ring, so the count below starts from zero.
    log.Clear();
    self->CheckConsistency();
    EXPECT_EQ(log.CountContaining("loops back"), 1u);
    EXPECT_EQ(self->GetParent(), nullptr);
    EXPECT_EQ(self->GetChildrenCount(), 0);
}

TEST_F(TransformLoad, AChildListedByAParentItDoesNotNameIsDropped)
{
    // a lists b, b names no father and lists a: following the lists down would never end.
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    a->GetChildrenInternal().push_back(Transform::TransformRef(b));
    b->GetChildrenInternal().push_back(Transform::TransformRef(a));

    LogCapture log;
    a->CheckConsistency();
    b->CheckConsistency();
    // One error for each of the two lists, since neither listed child names the lister as its
    // father.
    EXPECT_EQ(log.CountContaining("has another parent"), 2u);
    EXPECT_EQ(a->GetChildrenCount(), 0);
    EXPECT_EQ(b->GetChildrenCount(), 0);
    // There is no value to check here: the call has to walk down the children, and the test passes
    // if it returns.
    a->SetLocalPosition(Vector3f(1, 0, 0));
}
} // namespace
