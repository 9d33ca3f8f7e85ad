// The skinned mesh renderer on a device whose buffers live in memory: the frame's batch, its
// refusals, blend-shape weights, bounds that follow the bones, baking and the settings it checks.
#include <cmath>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Tests/Runtime/MeshRendering/Renderers/SkinnedMeshTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const float kTolerance = 1e-5f;

Transform& BodyTransform(SkinnedMeshRenderer& renderer)
{
    return *static_cast<Transform*>(renderer.GetGameObject()->GetTransform());
}

// A blend shape "Smile" with one frame at full weight 100 moving vertex 1 up by 2.
void AddSmile(Mesh& mesh)
{
    // The shape is written directly into the mesh's arrays: one channel with one frame, whose
    // shape has one vertex offset. The offset scales with weight / 100, so weight 50 lifts vertex
    // 1 by 1 and weight 10 by 0.2. The mesh needs at least two vertices for index 1 to exist.
    BlendShapeData& data = mesh.GetBlendShapeData();
    BlendShapeVertex vertex;
    vertex.vertex = Vector3f(0, 2, 0);
    vertex.index = 1;
    data.vertices.push_back(vertex);
    MeshBlendShape shape;
    shape.vertexCount = 1;
    data.shapes.push_back(shape);
    data.fullWeights.push_back(100);
    MeshBlendShapeChannel channel;
    channel.name.Assign("Smile", kMemBaseObject);
    channel.nameHash = 0x1234;
    channel.frameCount = 1;
    data.channels.push_back(channel);
}
} // namespace

// Bones place their vertices relative to the root: moving the whole body moves the renderer's
// matrix, not the skinned vertices.
TEST_F(SkinnedMeshTest, TheFramesBatchSkinsVisibleRenderersByTheirBones)
{
    Mesh* mesh = MakeSkinnedMesh(4, 2);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
    // Vertex i starts at (i, 0, 0) and follows bone i % 2, so lifting bone 1 by 5 moves vertices 1
    // and 3 and leaves 0 and 2 in place.
    bones[1]->SetLocalPosition(Vector3f(0, 5, 0));
    EXPECT_TRUE(SkinFrame().empty()) << "not visible yet";
    renderer->RendererBecameVisible();
    ASSERT_TRUE(renderer->IsInUpdateList());
    ASSERT_EQ(1u, SkinFrame().size());
    const std::vector<Vector3f> expected = {{0, 0, 0}, {1, 5, 0}, {2, 0, 0}, {3, 5, 0}};
    ExpectPositions(expected, SkinnedPositions(*renderer));

    // The bones are children of the body and move with it, so their matrices relative to the root
    // are unchanged and the expected positions stay the same.
    BodyTransform(*renderer).SetPosition(Vector3f(10, 0, 0));
    SkinFrame();
    ExpectPositions(expected, SkinnedPositions(*renderer));
    // The bounds call is made for its effect, and its result is ignored: once the transform is
    // marked dirty, asking for the world bounds brings the transform info up to date before the
    // matrix is read.
    renderer->SetTransformDirty();
    renderer->GetWorldAABB();
    EXPECT_FLOAT_EQ(10.0f, renderer->GetTransformInfo().worldMatrix.GetPosition().x);

    // Leaving visibility takes the renderer off the update list at once, and the next batch is
    // empty again.
    renderer->RendererBecameInvisible();
    EXPECT_FALSE(renderer->IsInUpdateList());
    EXPECT_TRUE(SkinFrame().empty());
}

// Each case builds one renderer, makes it visible and checks whether the batch kept it and what
// was logged. A mismatch in bone count is refused without an expected message when transforms are
// too few, and accepted when there are extra ones.
TEST_F(SkinnedMeshTest, RenderersThatCannotBeSkinnedAreLeftOutOfTheBatch)
{
    struct Case
    {
        const char* name;
        // The number of bind poses in the mesh, with -1 for no mesh at all, and the number of bone
        // transforms given to the renderer.
        int meshBones, transforms;
        const char* message; // expected in the log, or null
        bool kept;
    };
    const Case cases[] = {
        {"no mesh", -1, 0, nullptr, false},
        {"fewer bones than bind poses", 3, 2, nullptr, false},
        {"more bones than bind poses", 2, 3, nullptr, true},
        {"influences past the bind poses", 1, 1, "Bone influences do not match bones.", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The one-bone case is first built with two bones so that its influences name bones 0 and
        // 1. Cutting the bind poses to one afterwards leaves index 1 out of range, which a mesh
        // built with one bone would not have.
        Mesh* mesh = c.meshBones < 0 ? nullptr : MakeSkinnedMesh(4, std::max(c.meshBones, 2));
        if (mesh && c.meshBones == 1)
        {
            const Matrix4x4f pose;
            mesh->SetBindposes(&pose, 1); // vertex 1 names bone 1
        }
        SkinnedMeshRenderer* renderer = MakeRenderer(mesh, c.transforms);
        renderer->RendererBecameVisible();
        // Capturing starts after the renderer is built, so messages from the setup do not count.
        LogCapture log;
        const std::vector<SkinnedMeshRenderer*> kept = SkinFrame();
        EXPECT_EQ(c.kept, kept.size() == 1);
        if (c.message)
        {
            EXPECT_TRUE(log.Contains(c.message)) << log.All();
        }
        // The renderer is removed before the next case, because the check counts the whole batch:
        // the kept renderer of the third case would otherwise still be there in the fourth, which
        // expects none.
        Norvo::DestroyGameObjectHierarchy(*renderer->GetGameObject());
    }
}

TEST_F(SkinnedMeshTest, ABoneThatDoesNotResolveCountsAsIdentity)
{
    SkinnedMeshRenderer* renderer = MakeRenderer(MakeSkinnedMesh(4, 2), 2);
    bones[0]->SetLocalPosition(Vector3f(0, 0, 3));
    bones[1]->SetLocalPosition(Vector3f(0, 5, 0));
    // The renderer still holds two bone references, so the bone count matches the bind poses, but
    // the second no longer resolves. Vertices 1 and 3 therefore stay at their mesh positions,
    // without the offset of 5, while bone 0 still moves the others by 3 in z. The fixture's
    // bones[1] must not be used after this.
    Norvo::DestroyGameObjectHierarchy(*bones[1]->GetGameObject());
    renderer->RendererBecameVisible();
    ASSERT_EQ(1u, SkinFrame().size());
    ExpectPositions({{0, 0, 3}, {1, 0, 0}, {2, 0, 3}, {3, 0, 0}}, SkinnedPositions(*renderer));
}

TEST_F(SkinnedMeshTest, DrawingNeedsSkinOrBlendShapesAndSkinsARendererSeenMidFrame)
{
    VertexChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 1);
    {
        // With zero bones the mesh gets neither weights nor bind poses, and it has no blend shapes
        // either. Both draws are refused with the message, so it is not limited to the first one,
        // and no vertex buffer is created.
        SkinnedMeshRenderer* plain = MakeRenderer(MakeSkinnedMesh(3, 0), 0);
        LogCapture log;
        plain->Render(0, channels);
        plain->Render(0, channels);
        EXPECT_EQ(2u,
                  log.CountContaining("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."));
        EXPECT_EQ(nullptr, plain->GetVertexBuffer());
    }
    // Became visible after the frame's batch: skinned at its first draw, then drawn from its buffer.
    SkinnedMeshRenderer* renderer = MakeRenderer(MakeSkinnedMesh(4, 2), 2);
    bones[1]->SetLocalPosition(Vector3f(0, 5, 0));
    // The batch runs while the renderer is still invisible and so passes it over. Its first Render
    // must then skin it before drawing.
    SkinFrame();
    renderer->RendererBecameVisible();
    renderer->Render(0, channels);
    const MemoryVBO* vbo = static_cast<const MemoryVBO*>(renderer->GetVertexBuffer());
    ASSERT_NE(nullptr, vbo);
    EXPECT_EQ(1, vbo->draws);
    ExpectPositions({{0, 0, 0}, {1, 5, 0}, {2, 0, 0}, {3, 5, 0}}, SkinnedPositions(*renderer));
    renderer->Render(0, channels);
    // The upload counter, not the draw counter, shows the reuse: a second skinning within the
    // frame would have raised it to 2.
    EXPECT_EQ(1, vbo->uploads) << "the second draw reuses the skinned buffer";
}

TEST_F(SkinnedMeshTest, BlendShapeWeightsAreCheckedAndAppliedBeforeTheBones)
{
    Mesh* mesh = MakeSkinnedMesh(4, 2);
    AddSmile(*mesh);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
    renderer->SetMesh(mesh); // picks up the new channel count
    ASSERT_EQ(1, renderer->GetBlendShapeCount());
    EXPECT_EQ(0.0f, renderer->GetBlendShapeWeight(0));
    {
        LogCapture log;
        // The mesh has a single channel, so index 1 is refused. The message says size=0 because no
        // weight has been stored yet, and the refused call must not make the list grow. Reading
        // the same index gives 0.
        renderer->SetBlendShapeWeight(1, 5);
        EXPECT_TRUE(log.Contains("Array index (1) is out of bounds (size=0)")) << log.All();
        EXPECT_EQ(0.0f, renderer->GetBlendShapeWeight(1));
        EXPECT_TRUE(renderer->GetBlendShapeWeights().empty());
    }
    // Half of the frame's full weight lifts vertex 1 by 1, and bone 1 then shifts it by 10 in x:
    // (1, 0, 0) becomes (1, 1, 0) and then (11, 1, 0). Vertex 3 shares the bone but not the shape,
    // and ends at (13, 0, 0).
    renderer->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(50.0f, renderer->GetBlendShapeWeight(0));
    bones[1]->SetLocalPosition(Vector3f(10, 0, 0));
    renderer->RendererBecameVisible();
    ASSERT_EQ(1u, SkinFrame().size());
    ExpectPositions({{0, 0, 0}, {11, 1, 0}, {2, 0, 0}, {13, 0, 0}}, SkinnedPositions(*renderer));
}

// Only a skinned mesh without active blend shapes, on a device that can, with the player setting on,
// goes to the GPU; the batch's last GPU job says so.
TEST_F(SkinnedMeshTest, GPUSkinningIsChosenOnlyWithoutActiveBlendShapes)
{
    // This must be set before AwakeFromLoad: the device returns no GPU skinning info while the
    // flag is off, and the test needs one for both renderers.
    device->canSkinOnGPU = true;
    Mesh* mesh = MakeSkinnedMesh(4, 2);
    AddSmile(*mesh);
    SkinnedMeshRenderer* first = MakeRenderer(mesh, 2);
    first->SetMesh(mesh);
    SkinnedMeshRenderer* second = MakeRenderer(MakeSkinnedMesh(4, 2), 2);
    first->AwakeFromLoad(kDefaultAwakeFromLoad);
    second->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(nullptr, first->GetGPUSkinningInfo());
    first->RendererBecameVisible();
    second->RendererBecameVisible();
    ASSERT_EQ(2u, SkinFrame().size());
    // The cast holds because this device creates no other kind of info. Its skins list gains one
    // entry per GPU job, holding the flag that marks the last job of the frame.
    auto recorded = [](SkinnedMeshRenderer* r)
    { return static_cast<RecordedGPUSkinningInfo*>(r->GetGPUSkinningInfo()); };
    // Both renderers go to the GPU in the first frame, and only the second, as the last job,
    // carries true. Having blend shapes is not enough to leave the GPU path; a non-zero weight is
    // needed.
    EXPECT_EQ((std::vector<bool>{false}), recorded(first)->skins) << "zero weights: pure skinning";
    EXPECT_EQ((std::vector<bool>{true}), recorded(second)->skins);
    EXPECT_EQ(2, recorded(second)->bones);
    EXPECT_TRUE(static_cast<const MemoryVBO*>(second->GetVertexBuffer())->skinningTarget);

    // Weight 10 lifts vertex 1 by 0.2. The first renderer's list stays at one entry while the
    // second's grows to two, so the choice is made anew for each renderer and frame.
    first->SetBlendShapeWeight(0, 10);
    SkinFrame();
    EXPECT_EQ(1u, recorded(first)->skins.size()) << "active blend shapes skin on the CPU";
    EXPECT_EQ(2u, recorded(second)->skins.size());
    EXPECT_EQ(1, recorded(second)->sourceUploads) << "the source goes up once";
    ExpectPositions({{0, 0, 0}, {1, 0.2f, 0}, {2, 0, 0}, {3, 0, 0}}, SkinnedPositions(*first));

    // With the setting off the second renderer's list stops growing, yet its positions are still
    // right, because the CPU path has filled its buffer.
    playerSettings->gpuSkinning = false;
    SkinFrame();
    EXPECT_EQ(2u, recorded(second)->skins.size()) << "the player setting is off";
    ExpectPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, SkinnedPositions(*second));
}

TEST_F(SkinnedMeshTest, QualityAcceptsOnlyTheBoneCountsSkinningHas)
{
    SkinnedMeshRenderer* renderer = MakeRenderer(MakeSkinnedMesh(4, 2), 2);
    // The accepted values end with 4, and the loop over refused values relies on that: it expects
    // 4 to be still in place after each one.
    for (int quality : {0, 1, 2, 4})
    {
        EXPECT_TRUE(renderer->SetQuality(quality));
        EXPECT_EQ(quality, renderer->GetQuality());
    }
    // 3 lies inside the accepted range but is refused too, so the check is for particular values
    // and not just for limits.
    for (int quality : {3, -1, 5, 8})
    {
        LogCapture log;
        EXPECT_FALSE(renderer->SetQuality(quality));
        EXPECT_EQ(4, renderer->GetQuality()) << "the last accepted value stays";
        EXPECT_TRUE(log.Contains("quality must be 0 (auto), 1, 2 or 4")) << log.All();
    }
}

TEST_F(SkinnedMeshTest, BoundsFollowTheBonesWhenAskedTo)
{
    SkinnedMeshRenderer* renderer = MakeRenderer(MakeSkinnedMesh(4, 2), 2);
    // Each vertex of the test mesh has its full weight in the first influence, so one bone per
    // vertex loses nothing.
    renderer->SetQuality(1);
    bones[1]->SetLocalPosition(Vector3f(0, 5, 0));
    // Stored bounds start dirty and are worked out from the bones once, in the root's space.
    AABB local = renderer->GetLocalAABB();
    EXPECT_NEAR(1.5f, local.m_Center.x, kTolerance);
    EXPECT_NEAR(2.5f, local.m_Center.y, kTolerance);
    EXPECT_NEAR(2.5f, local.m_Extent.y, kTolerance);
    bones[1]->SetLocalPosition(Vector3f(0, 9, 0));
    // Marking the transform dirty does not make the stored bounds dirty: the centre stays at 2.5
    // although bone 1 is now at 9.
    renderer->SetTransformDirty();
    EXPECT_NEAR(2.5f, renderer->GetLocalAABB().m_Center.y, kTolerance) << "stored, not followed";

    // From here the bounds are worked out from the bones: y spans 0 to 9, so the centre is 4.5.
    // The world centre adds the body's 100 to 1.5 in x, while the local bounds stay in the root's
    // space.
    renderer->SetUpdateWhenOffscreen(true);
    BodyTransform(*renderer).SetPosition(Vector3f(100, 0, 0));
    const AABB& world = renderer->GetWorldAABB();
    EXPECT_NEAR(101.5f, world.m_Center.x, kTolerance);
    EXPECT_NEAR(4.5f, world.m_Center.y, kTolerance);
    EXPECT_NEAR(4.5f, renderer->GetLocalAABB().m_Center.y, kTolerance);
    EXPECT_NEAR(1.5f, renderer->GetLocalAABB().m_Center.x, kTolerance);

    // Bounds set by hand are returned once following is switched off again, and are not replaced
    // by the ones last worked out from the bones.
    renderer->SetLocalAABB(AABB(Vector3f(7, 7, 7), Vector3f(1, 1, 1)));
    renderer->SetUpdateWhenOffscreen(false);
    EXPECT_NEAR(7.0f, renderer->GetLocalAABB().m_Center.x, kTolerance);
}

TEST_F(SkinnedMeshTest, BakeMeshWritesTheDeformedVerticesIntoAnotherMesh)
{
    Mesh* mesh = MakeSkinnedMesh(4, 2);
    AddSmile(*mesh);
    SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
    renderer->SetMesh(mesh);
    renderer->SetQuality(1);
    renderer->SetBlendShapeWeight(0, 100);
    // Full weight lifts vertex 1 by 2 and bone 1 pushes the odd vertices 4 along z, giving (1, 2,
    // 4) and (3, 0, 4). Half the vertices at z = 4 also put the centre of the baked bounds at z =
    // 2.
    bones[1]->SetLocalPosition(Vector3f(0, 0, 4));
    Norvo::GameObject* rootObject = Norvo::CreateGameObjectUnchecked("Root", "Transform", nullptr);
    renderer->SetRootBone(static_cast<Transform*>(rootObject->GetTransform()));
    static_cast<Transform*>(rootObject->GetTransform())
        ->SetPosition(Vector3f(50, 0, 0)); // baking ignores the root bone

    Mesh* baked = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Baking needs neither visibility nor a batch; the renderer has had neither at this point. If
    // the root bone at x = 50 were used, the baked x values would be shifted by it.
    renderer->BakeMesh(*baked);
    ASSERT_EQ(4u, baked->GetVertexCount());
    StrideIterator<Vector3f> positions = baked->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    const Vector3f expected[] = {{0, 0, 0}, {1, 2, 4}, {2, 0, 0}, {3, 0, 4}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i].x, positions[i].x, kTolerance);
        EXPECT_NEAR(expected[i].y, positions[i].y, kTolerance);
        EXPECT_NEAR(expected[i].z, positions[i].z, kTolerance);
    }
    // The positions are already deformed, so the baked mesh carries no influences; the triangles
    // are taken over unchanged.
    EXPECT_TRUE(baked->GetSkinInfluences().empty());
    EXPECT_EQ(mesh->GetIndexBuffer(), baked->GetIndexBuffer());
    ASSERT_EQ(1, baked->GetSubMeshCount());
    EXPECT_NEAR(2.0f, baked->GetLocalAABB().m_Center.z, kTolerance) << "bounds from the bones";
    EXPECT_EQ(rootObject->GetTransform(), renderer->GetRootBone().Get()) << "the root bone comes back";

    LogCapture log;
    // The source cannot also be the target: the call is refused with a message.
    renderer->BakeMesh(*mesh);
    EXPECT_TRUE(log.Contains("BakeMesh cannot bake into the renderer's own mesh")) << log.All();
}

// CPU skinning of many renderers on the job workers, with the mesh fence set by the batch; run
// under ThreadSanitizer with the rest of the suite.
TEST_F(SkinnedMeshTest, ManyRenderersSkinOnTheWorkersAndTheirMeshesWaitForTheFence)
{
    // This test starts the scheduler itself and stops it as its last step, after the final mesh
    // change, so that no work or fence outlives the workers.
    CreateJobScheduler();
    std::vector<SkinnedMeshRenderer*> renderers;
    Mesh* shared = MakeSkinnedMesh(64, 2);
    // Odd renderers share one mesh and even ones have their own. The blending ones, 0, 4 and 8,
    // are even, so the shape is never added to the shared mesh, where it would affect the other
    // five users.
    for (int i = 0; i < 12; ++i)
    {
        // Every fourth renderer also blends, in a temporary buffer of the worker that skins it.
        Mesh* mesh = i % 2 ? shared : MakeSkinnedMesh(64, 2);
        if (i % 4 == 0)
            AddSmile(*mesh);
        SkinnedMeshRenderer* renderer = MakeRenderer(mesh, 2);
        if (i % 4 == 0)
            renderer->SetBlendShapeWeight(0, 100);
        // MakeRenderer replaces the fixture's bones on each call, so the bone has to be placed
        // before the next renderer is made. Every renderer gets a different height, which would
        // expose results written to the wrong buffer.
        bones[1]->SetLocalPosition(Vector3f(0, float(i), 0));
        renderer->RendererBecameVisible();
        renderers.push_back(renderer);
    }
    // Each frame must start from the source vertices. If skinning built on the previous result,
    // the heights would grow over the three frames.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(renderers.size(), SkinFrame().size());
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<Vector3f> positions = SkinnedPositions(*renderers[i]);
        ASSERT_EQ(64u, positions.size());
        // The last odd vertex follows bone 1 and the last even one follows bone 0, so the end of
        // the buffer is checked too. Vertex 1 also shows the blend: renderer 8 has it at 8 + 2 =
        // 10, renderer 5 at 5.
        EXPECT_NEAR(float(i), positions[63].y, kTolerance);
        EXPECT_NEAR(0.0f, positions[62].y, kTolerance);
        EXPECT_NEAR(float(i) + (i % 4 == 0 ? 2.0f : 0.0f), positions[1].y, kTolerance);
    }
    // Changing a skinned mesh after the batch waits on its fence first (which has passed).
    const Vector3f moved[64] = {};
    EXPECT_TRUE(shared->SetVertices(moved, 64));
    DestroyJobScheduler();
}
