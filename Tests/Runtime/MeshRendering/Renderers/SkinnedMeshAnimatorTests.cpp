// Skinned mesh renderers without bone transforms of their own, bound to an Animator's skeleton through
// the animation module's interface (a stand-in here): the bone-matrix jobs of the frame's batch, the
// binding's life, its refusals and bounds from the skeleton. Run under ThreadSanitizer with the suite.
#include <string>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/MeshRendering/Renderers/FakeAnimator.h"
#include "Tests/Runtime/MeshRendering/Renderers/SkinnedMeshTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const float kTolerance = 1e-5f;
const uint32_t kHashArm = 0xA1, kHashLeg = 0xB2, kHashSpine = 0xC3;

// The rig stands at (10, 0, 0), so a body under it is rooted there. The arm is turned 90 degrees
// about z; the leg is scaled by 2. The spine is in the skeleton but no mesh names it.
std::vector<FakeBonePose> Skeleton()
{
    std::vector<FakeBonePose> bones(3);
    bones[0].nameHash = kHashSpine;
    bones[1].nameHash = kHashArm;
    bones[1].position = Vector3f(11, 2, 0);
    bones[1].rotation = Quaternionf(0, 0, 0.70710677f, 0.70710677f);
    bones[2].nameHash = kHashLeg;
    bones[2].position = Vector3f(20, 0, 5);
    bones[2].scale = Vector3f(2, 2, 2);
    return bones;
}

// Vertex i at (i, 0, 0) follows mesh bone i % 2: bone 0 is the leg, bone 1 the arm (skeleton order
// differs, so the index map matters). Relative to the body at (10, 0, 0):
const std::vector<Vector3f> kSkinned = {{10, 0, 5}, {1, 3, 0}, {14, 0, 5}, {1, 5, 0}};

class SkinnedMeshAnimatorTest : public SkinnedMeshTest
{
  protected:
    void SetUp() override
    {
        SkinnedMeshTest::SetUp();
        FakeAnimation::s_JobsRun = 0;
        SetIAnimation(&animation);
        rig = Norvo::CreateGameObjectUnchecked("Rig", "Transform", "FakeAnimator", nullptr);
        static_cast<Transform*>(rig->GetTransform())->SetPosition(Vector3f(10, 0, 0));
        animator = rig->QueryComponent<FakeAnimator>();
        ASSERT_NE(nullptr, animator);
        animator->skeleton = Skeleton();
    }

    // A visible renderer on a body under the rig, its mesh naming the leg and the arm by hash.
    SkinnedMeshRenderer* MakeAnimatedRenderer(std::vector<uint32_t> hashes = {kHashLeg, kHashArm})
    {
        Mesh* mesh = MakeSkinnedMesh(4, 2);
        mesh->GetBoneNameHashes() = hashes;
        SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 0);
        static_cast<Transform*>(renderer->GetGameObject()->GetTransform())
            ->SetParent(static_cast<Transform*>(rig->GetTransform()), kWorldPositionStays);
        static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetLocalPosition(Vector3f(0, 0, 0));
        renderer->RendererBecameVisible();
        return renderer;
    }

    FakeAnimation animation;
    Norvo::GameObject* rig = nullptr;
    FakeAnimator* animator = nullptr;
};
} // namespace

// With an evaluated pose the matrices are the module's jobs, on the workers when there are any;
// without one they come from the skeleton's world matrices at once. Both skin alike.
TEST_F(SkinnedMeshAnimatorTest, SkeletonBonesSkinThroughTheModulesJobsOrItsWorldMatrices)
{
    const struct
    {
        const char* name;
        bool workers, evaluated;
    } cases[] = {
        {"bone-matrix jobs on the workers", true, true},
        {"bone-matrix jobs on the calling thread", false, true},
        {"no evaluated pose", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.workers)
            CreateJobScheduler();
        FakeAnimation::s_JobsRun = 0;
        animator->evaluated = c.evaluated;
        std::vector<SkinnedMeshRenderer*> renderers;
        for (int i = 0; i < 8; ++i)
            renderers.push_back(MakeAnimatedRenderer());
        const int frames = 3;
        for (int frame = 0; frame < frames; ++frame)
            EXPECT_EQ(renderers.size(), SkinFrame().size());
        EXPECT_EQ(c.evaluated ? frames * int(renderers.size()) : 0, FakeAnimation::s_JobsRun.load());
        EXPECT_EQ(int(renderers.size()), animation.binds) << "each renderer binds once";
        for (SkinnedMeshRenderer* renderer : renderers)
        {
            ExpectPositions(kSkinned, SkinnedPositions(*renderer));
            Norvo::DestroyGameObjectHierarchy(*renderer->GetGameObject());
        }
        animation.binds = 0;
        if (c.workers)
            DestroyJobScheduler();
    }
}

// The animator raises its clear event before it frees its skeleton: the renderer lets go, binds again
// at its next skinning, is left out while there is nothing to bind to, and follows the new skeleton.
TEST_F(SkinnedMeshAnimatorTest, ABindingIsDroppedWhenTheAnimatorFreesItsSkeletonAndMadeAgain)
{
    SkinnedMeshRenderer* renderer = MakeAnimatedRenderer();
    ASSERT_EQ(1u, SkinFrame().size());
    EXPECT_EQ(1, animation.binds);

    animator->ReleaseSkeleton();
    EXPECT_TRUE(SkinFrame().empty()) << "no skeleton to bind to";
    EXPECT_EQ(2, animation.binds);

    animator->skeleton = Skeleton();
    animator->skeleton[1].position = Vector3f(11, 12, 0); // the arm moved up by 10
    ASSERT_EQ(1u, SkinFrame().size());
    EXPECT_EQ(3, animation.binds);
    ExpectPositions({kSkinned[0], {1, 13, 0}, kSkinned[2], {1, 15, 0}}, SkinnedPositions(*renderer));

    // Bone transforms of its own replace the binding, and the animator's events no longer reach it.
    MakeRenderer(nullptr, 2); // two bone transforms at the origin, on a body that is never seen
    renderer->SetBones({bones[0], bones[1]});
    animator->ReleaseSkeleton();
    ASSERT_EQ(1u, SkinFrame().size());
    EXPECT_EQ(3, animation.binds);
    ExpectPositions({{-10, 0, 0}, {-9, 0, 0}, {-8, 0, 0}, {-7, 0, 0}}, SkinnedPositions(*renderer));
}

TEST_F(SkinnedMeshAnimatorTest, RenderersThatCannotBindAreLeftOutOfTheBatch)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> hashes;
        bool module, animator;
        const char* message; // expected in the log, or null
    };
    const Case cases[] = {
        {"a hash the skeleton lacks", {kHashLeg, 0xDEAD}, true, true, "do not match the skeleton of the Avatar"},
        {"fewer hashes than bind poses", {kHashLeg}, true, true, "Bones do not match bindpose."},
        {"no animator above it", {kHashLeg, kHashArm}, true, false, nullptr},
        {"no animation module", {kHashLeg, kHashArm}, false, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetIAnimation(c.module ? &animation : nullptr);
        SkinnedMeshRenderer* renderer = MakeAnimatedRenderer(c.hashes);
        if (!c.animator)
            static_cast<Transform*>(renderer->GetGameObject()->GetTransform())->SetParent(nullptr);
        LogCapture log;
        EXPECT_TRUE(SkinFrame().empty());
        if (c.message)
        {
            EXPECT_TRUE(log.Contains(c.message)) << log.All();
        }
        Norvo::DestroyGameObjectHierarchy(*renderer->GetGameObject());
    }
    EXPECT_EQ(0, FakeAnimation::s_JobsRun.load());
}

// Bounds that follow the bones read the skeleton's world matrices: the leg's vertices span x 10..14
// at z 5 from the body, the arm's y 3..5 at x 1.
TEST_F(SkinnedMeshAnimatorTest, BoundsFollowTheSkeleton)
{
    SkinnedMeshRenderer* renderer = MakeAnimatedRenderer();
    renderer->SetUpdateWhenOffscreen(true);
    const AABB local = renderer->GetLocalAABB();
    EXPECT_NEAR(7.5f, local.m_Center.x, kTolerance);
    EXPECT_NEAR(6.5f, local.m_Extent.x, kTolerance);
    EXPECT_NEAR(2.5f, local.m_Center.y, kTolerance);
    EXPECT_NEAR(2.5f, local.m_Center.z, kTolerance);
    EXPECT_NEAR(17.5f, renderer->GetWorldAABB().m_Center.x, kTolerance);
}
