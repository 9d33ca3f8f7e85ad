// The children of an optimised animator's root placed from the avatar's world pose, and which layers let
// the root-motion bone through.
#include <cmath>

#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Generic/GenericBindingFixture.h"

using namespace GenericBindingTesting;

namespace
{
// The avatar: node 0 the root, 1 "Arm", 2 "Arm/Hand"; node names "Root", "Arm", "Hand".
class RootChildBindingTest : public GenericBindingTest
{
  protected:
    // Called from the base SetUp while the host registers its classes, before any object exists.
    // SkinnedChild can produce its mesh and renderer only because of these entries.
    void RegisterTestClasses() override
    {
        NORVO_REGISTER_CLASS(Mesh);
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(Renderer, &Renderer::InitializeClass, nullptr, &Renderer::CleanupClass);
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(SkinnedMeshRenderer, &SkinnedMeshRenderer::InitializeClass,
                                            &SkinnedMeshRenderer::PostInitializeClass,
                                            &SkinnedMeshRenderer::CleanupClass);
    }
    void SetUp() override
    {
        // The base goes first: it starts the host and creates the three transforms used below.
        GenericBindingTest::SetUp();
        // World placements need unit scales (the shared hierarchy leaves them 0).
        for (Transform* transform : {m_Root, m_Arm, m_Hand})
            transform->SetLocalScale(Vector3f(1, 1, 1));
        using namespace kinemo;
        m_Skeleton = CreateSkeleton(3, 0, m_Heap);
        // Skeleton IDs are hashes of the whole path from the root, with 0 for the root itself, the
        // same convention as Binding() uses.
        const uint32_t ids[3] = {0, FieldPathHash("Arm"), FieldPathHash("Arm/Hand")};
        for (uint32_t n = 0; n < 3; ++n)
        {
            m_Skeleton->m_ID[n] = ids[n];
            // Makes a simple chain: the parents are -1, 0 and 1, so node 0 has none.
            m_Skeleton->m_Node[n].m_ParentId = static_cast<int32_t>(n) - 1;
        }
        m_Pose = CreateSkeletonPose(*m_Skeleton, m_Heap);
        // One pose serves for both pose arguments, and TearDown therefore destroys it once.
        m_Avatar = CreateAvatarConstant(m_Skeleton, m_Pose, m_Pose, nullptr, nullptr, -1, xform(), m_Heap);
        m_Avatar->m_SkeletonNameIDArray.Set(m_Names);
        m_Avatar->m_SkeletonNameIDCount = 3;
    }
    void TearDown() override
    {
        // The bindings refer to transforms, so they go before the base TearDown destroys those.
        // The layer test builds no bindings and passes null here.
        DestroyRootChildBindings(m_Bindings);
        // The avatar was built on the pose and the skeleton, so it is released ahead of them.
        kinemo::DestroyAvatarConstant(m_Avatar, m_Heap);
        kinemo::DestroySkeletonPose(m_Pose, m_Heap);
        kinemo::DestroySkeleton(m_Skeleton, m_Heap);
        GenericBindingTest::TearDown();
    }
    // A child of the root carrying a skinned mesh whose root bone has the given path hash.
    Transform& SkinnedChild(const char* name, uint32_t rootBoneHash)
    {
        Transform& child = NewTransform(name, m_Root);
        child.SetLocalScale(Vector3f(1, 1, 1));
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The child's name plays no part in finding its node; this hash is compared with the
        // skeleton's path IDs, so "Arm/Hand" leads to node 2 and "Tail" to none.
        mesh->SetRootBoneNameHash(rootBoneHash);
        // Appended, while NewTransform inserts at the front, so the mesh is destroyed after the
        // game object whose renderer uses it.
        m_Objects.push_back(mesh->GetInstanceID());
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        child.GetGameObject()->AddComponentInternal(renderer);
        renderer->SetMesh(mesh);
        return child;
    }
    // Needs m_Bindings to be built. Passing null is meaningful: it finds the record of a child
    // that has been destroyed.
    const RootChildBinding* RecordOf(const Transform* transform) const
    {
        for (const RootChildBinding& record : m_Bindings->records)
            if (record.transform == transform)
                return &record;
        return nullptr;
    }

    kinemo::memory::KinemoAllocator m_Heap{kMemAnimation};
    kinemo::Skeleton* m_Skeleton = nullptr;
    kinemo::SkeletonPose* m_Pose = nullptr;
    kinemo::AvatarConstant* m_Avatar = nullptr;
    // Last names, not paths: node 2 is "Hand" here but "Arm/Hand" among the skeleton IDs. For
    // "Arm", directly below the root, the two hashes are equal.
    uint32_t m_Names[3] = {FieldPathHash("Root"), FieldPathHash("Arm"), FieldPathHash("Hand")};
    RootChildBindings* m_Bindings = nullptr;
};
} // namespace

TEST_F(RootChildBindingTest, ChildrenFollowTheNodeOfTheirNameOrOfTheirSkinnedMeshRootBone)
{
    // Arm by its name; Body by its mesh's root bone (Arm/Hand); Cape's root bone and Prop's name name
    // nothing; Hand is a grandchild, not a child of the root.
    Transform& body = SkinnedChild("Body", FieldPathHash("Arm/Hand"));
    Transform& cape = SkinnedChild("Cape", FieldPathHash("Tail"));
    Transform& prop = NewTransform("Prop", m_Root);
    prop.SetLocalScale(Vector3f(1, 1, 1));
    m_Bindings = BuildRootChildBindings(*m_Root, *m_Avatar);
    // The root has four children by now, Arm, Body, Cape and Prop, and only the first two lead to
    // a node.
    ASSERT_EQ(2u, m_Bindings->records.size());
    const RootChildBinding* arm = RecordOf(m_Arm);
    const RootChildBinding* skin = RecordOf(&body);
    ASSERT_NE(nullptr, arm);
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(1, arm->nameIndex);
    EXPECT_EQ(1, arm->node);
    // Body is not among the avatar's names, so it has no name index; its node comes from the mesh
    // alone.
    EXPECT_EQ(-1, skin->nameIndex);
    EXPECT_EQ(2, skin->node);
    EXPECT_EQ(nullptr, RecordOf(m_Hand));
    EXPECT_EQ(nullptr, RecordOf(&cape));
    EXPECT_EQ(nullptr, RecordOf(&prop));

    // A world pose: node n at (10 n, 0, 0), turned a quarter about z by a quaternion of length 2√2.
    m_Root->SetPosition(Vector3f(0, 5, 0));
    for (uint32_t n = 0; n < 3; ++n)
    {
        m_Pose->m_X[n].t = kinemo::float4(10.0f * n, 1, 0, 0);
        // Its length is the root of 8, about 2.828, so normalising gives 2 / 2.828 = 0.7071 for z
        // and w, the root of one half expected below. Left as it is, it would be no unit rotation.
        m_Pose->m_X[n].q = kinemo::float4(0, 0, 2, 2);
    }
    WriteRootChildren(*m_Bindings, *m_Pose);
    EXPECT_NEAR(10, m_Arm->GetPosition().x, 1e-5f);
    // The root stands at y = 5 and the pose has y = 1. Taken as a local position that would end at
    // 6; the expected 1 shows it is a world position.
    EXPECT_NEAR(1, m_Arm->GetPosition().y, 1e-5f) << "world placement, not below the moved root";
    EXPECT_NEAR(20, body.GetPosition().x, 1e-5f);
    EXPECT_NEAR(std::sqrt(0.5f), body.GetRotation().z, 1e-5f) << "the rotation is normalised";
    EXPECT_NEAR(std::sqrt(0.5f), body.GetRotation().w, 1e-5f);
    // Prop has no record, so the write passes it by and its local position stays as created.
    EXPECT_EQ(Vector3f(0, 0, 0), prop.GetLocalPosition());
}

TEST_F(RootChildBindingTest, DestroyedChildrenAndDegeneratePosesAreSkipped)
{
    Transform& body = SkinnedChild("Body", FieldPathHash("Arm/Hand"));
    m_Bindings = BuildRootChildBindings(*m_Root, *m_Avatar);
    ASSERT_EQ(2u, m_Bindings->records.size());
    // Destroys the child while a record still points to it. The record stays in the list with its
    // transform set to null, so code walking the records must expect null.
    Norvo::DestroyGameObjectHierarchy(*body.GetGameObject());
    ASSERT_NE(nullptr, RecordOf(nullptr)) << "the destroyed child's record is cleared";
    EXPECT_NE(nullptr, RecordOf(m_Arm));
    m_Arm->SetPosition(Vector3f(3, 0, 0));
    m_Pose->m_X[1].t = kinemo::float4(NAN, 0, 0, 0);
    // Node 2 belonged to Body. Its position is finite, so the NaN check on the position gives no
    // reason to pass over this record; the cleared transform has to.
    m_Pose->m_X[2].t = kinemo::float4(7, 0, 0, 0);
    WriteRootChildren(*m_Bindings, *m_Pose);
    EXPECT_EQ(3.0f, m_Arm->GetPosition().x) << "a NaN pose leaves the transform where it was";
    // Resets the whole node first, so that the NaN is gone and the zero quaternion is the only
    // thing wrong with it.
    m_Pose->m_X[1] = kinemo::xform();
    // A quaternion of length zero cannot be normalised. The position goes unwritten too: Arm stays
    // at x = 3 although the pose now has a usable position.
    m_Pose->m_X[1].q = kinemo::float4(0, 0, 0, 0);
    WriteRootChildren(*m_Bindings, *m_Pose);
    EXPECT_EQ(3.0f, m_Arm->GetPosition().x) << "so does a zero rotation";
}

TEST_F(RootChildBindingTest, WithoutNodeNamesNothingIsBound)
{
    // The skeleton IDs still contain the hash of "Arm", yet the child Arm gets no record: binding
    // by name depends on the name array.
    m_Avatar->m_SkeletonNameIDArray.Set(nullptr);
    m_Avatar->m_SkeletonNameIDCount = 0;
    m_Bindings = BuildRootChildBindings(*m_Root, *m_Avatar);
    EXPECT_TRUE(m_Bindings->records.empty());
}

TEST_F(RootChildBindingTest, ALayerPassesRootMotionWhenItsMaskWeighsTheRootMotionBone)
{
    using namespace kinemo;
    memory::ChainedAllocator chain(1 << 14);
    // Layers: no mask; the bone at 1; the bone at 0; a mask that does not list the bone.
    LayerConstant* layers[4];
    // Each element pairs a path hash with a weight, and hash 0 stands for the root. The rows
    // belong to layers 1 to 3.
    SkeletonMaskElement elements[3][2] = {{{FieldPathHash("Arm"), 1}, {0, 0}},
                                          {{FieldPathHash("Arm"), 0}, {0, 1}},
                                          {{FieldPathHash("Arm/Hand"), 1}, {0, 1}}};
    SkeletonMask masks[3];
    for (int l = 0; l < 4; ++l)
    {
        layers[l] = CreateLayerConstant(kNoStateMachine, 0, chain);
        // Layer 0 is left without a mask, which is why the arrays below are indexed by l - 1.
        if (l == 0)
            continue;
        masks[l - 1].m_Count = 2;
        masks[l - 1].m_Data.Set(elements[l - 1]);
        layers[l]->m_SkeletonMask.Set(&masks[l - 1]);
    }
    ControllerConstant* controller = CreateControllerConstant(4, layers, 0, nullptr, nullptr, nullptr, chain);
    ASSERT_NE(nullptr, controller);

    m_Avatar->m_RootMotionBoneIndex = 1; // Arm
    // Looking for Arm: layer 0 has no mask and passes; layer 1 lists Arm at weight 1 and passes;
    // layer 2 lists it at 0 and blocks; layer 3 lists only Arm/Hand and the root, and a bone that
    // is not listed counts as blocked.
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 0, 0}), LayerRootMotionFlags(*controller, m_Avatar));
    m_Avatar->m_RootMotionBoneIndex = -1; // none named: the root, path 0
    // Now path 0 is looked up in the same masks: layer 1 gives it weight 0 and blocks, layers 2
    // and 3 give it 1 and pass.
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1, 1}), LayerRootMotionFlags(*controller, m_Avatar));
    // Without an avatar the result is the same as for a bone index of -1.
    EXPECT_EQ((std::vector<uint8_t>{1, 0, 1, 1}), LayerRootMotionFlags(*controller, nullptr));
}
