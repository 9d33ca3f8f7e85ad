// Skinned cloth: the root's drag and inertia, fading, the hand-over and write-back of skinned
// vertices, rebuilding on a new mesh, and cloth scenes stepped as jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "BodyTestHelpers.h"
#include "ClothTestHelpers.h"
#include "PhysicsTestFixture.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Physics3D/Cloth/ClothRandom.h"
#include "Runtime/Physics3D/Cloth/SkinnedCloth.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Skinned vertices as the renderer lays them out: position then normal, 24 bytes a vertex.
struct SkinnedBuffer
{
    // Six floats a vertex, all zero at first, so of the normal only its y has to be written.
    // Positions are copied from the mesh, which makes the buffer a skin in its rest pose.
    explicit SkinnedBuffer(const Mesh& mesh) : floats(size_t(mesh.GetVertexCount()) * 6)
    {
        const VertexData& data = mesh.GetVertexData();
        StrideIterator<Vector3f> p = data.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
        for (uint32_t i = 0; i < mesh.GetVertexCount(); ++i, ++p)
        {
            Position(i) = *p;
            floats[i * 6 + 4] = 1; // normal up
        }
    }
    // The reference points into the float array, so it is valid only as long as that array is not
    // resized.
    Vector3f& Position(size_t i) { return *reinterpret_cast<Vector3f*>(&floats[i * 6]); }
    // These are bare pointers into this buffer. The cloth writes its result back through them, so
    // the buffer must live and stay in place until the cloth scenes are finished. Normals start
    // three floats in, and the stride of 24 is six floats of 4 bytes.
    SkinnedClothVertices Vertices()
    {
        SkinnedClothVertices v;
        v.positions = &floats[0];
        v.normals = &floats[3];
        v.stride = 24;
        return v;
    }
    std::vector<float> floats;
};

class SkinnedCloths : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
    void RegisterExtraClasses() override { RegisterRenderersClasses(); }

    // Both components exist before the renderer has a mesh, so the kit cloth is created by hand
    // once the mesh is set. The fixture's mesh and renderer always belong to the latest call,
    // which matters in tests that make several cloths.
    Norvo::SkinnedCloth& MakeCloth(const ClothMeshOptions& options = ClothMeshOptions())
    {
        mesh = MakeClothMesh(options);
        Norvo::GameObject& object = MakeObject("Coat", Vector3f(0, 0, 0), "SkinnedMeshRenderer", "SkinnedCloth");
        renderer = object.QueryComponent<SkinnedMeshRenderer>();
        renderer->SetMesh(mesh);
        Norvo::SkinnedCloth& cloth = *object.QueryComponent<Norvo::SkinnedCloth>();
        cloth.CreateKitCloth();
        return cloth;
    }

    // The time manager takes an absolute time, so the fixture adds up its own clock. A zero or
    // negative step is allowed and stands for a clock that halts or runs back.
    void Frame(float dt)
    {
        now += dt;
        time->SetTime(now);
    }

    // A metre of freedom and no sphere behind the skin (the default one keeps the cloth from falling
    // below a skin whose normals point up).
    static void Loosen(Norvo::SkinnedCloth& cloth)
    {
        // The setter takes a bare pointer without a count, so the array must have as many entries
        // as the cloth has coefficients.
        std::vector<ClothConstrainCoefficients> loose(cloth.GetCoefficients().size());
        for (ClothConstrainCoefficients& c : loose)
        {
            c.maxDistance = 1.0f;
            c.collisionSphereRadius = 0;
        }
        cloth.SetCoefficients(loose.data());
    }

    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    double now = 0;
};

TEST_F(SkinnedCloths, AddedToARendererWithAMeshItBuildsAtOnce)
{
    mesh = MakeClothMesh();
    Norvo::GameObject& object = MakeObject("Coat", Vector3f(0, 0, 0), "SkinnedMeshRenderer");
    // The mesh is set before the cloth is added, the reverse of MakeCloth, so adding the component
    // is enough to build it and CreateKitCloth is not called.
    object.QueryComponent<SkinnedMeshRenderer>()->SetMesh(mesh);
    Norvo::SkinnedCloth* cloth = static_cast<Norvo::SkinnedCloth*>(Norvo::AddComponent(object, ClassID::kSkinnedCloth));
    ASSERT_NE(cloth, nullptr);
    EXPECT_NE(cloth->GetKitCloth(), nullptr);
    // One coefficient for each vertex of the default 5 by 5 grid.
    EXPECT_EQ(cloth->GetCoefficients().size(), 25u);
}

TEST_F(SkinnedCloths, ItLivesInAClothSceneLinkedToItsRenderer)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_NE(cloth.GetKitScene(), GetMainScene());
    EXPECT_EQ(cloth.GetKitScene(), GetClothScenes()[0]);
    EXPECT_EQ(renderer->GetCloth(), &cloth);
    EXPECT_TRUE(cloth.GetKitCloth()->GetFlags() & PhysicsKit::kClothDisableCollision);
    EXPECT_EQ(cloth.GetCoefficients().size(), 25u);
    EXPECT_EQ(cloth.GetCoefficients()[0].maxDistance, 0.05f);
    EXPECT_EQ(cloth.GetWorldVelocityScale(), 0.5f);
    EXPECT_EQ(cloth.GetWorldAccelerationScale(), 1.0f);
    // Disabling takes the cloth off the renderer, and enabling links the same cloth again.
    cloth.SetEnabled(false);
    EXPECT_EQ(renderer->GetCloth(), nullptr);
    cloth.SetEnabled(true);
    EXPECT_EQ(renderer->GetCloth(), &cloth);
}

TEST_F(SkinnedCloths, AStandingCharacterGetsOnlyTheExternalAndRandomAcceleration)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    cloth.SetExternalAcceleration(Vector3f(1, 2, 3));
    cloth.SetRandomAcceleration(Vector3f(0.5f, 0.5f, 0));
    for (int i = 0; i < 3; ++i)
    {
        Frame(0.02f);
        // The random sequence is restarted before the update and again before the expected value
        // is drawn. Both then take the same first number, and the random part can be compared
        // exactly.
        ClothRandom::Reset();
        cloth.LateUpdate();
        const Vector3f applied = cloth.GetKitCloth()->GetExternalAcceleration();
        ClothRandom::Reset();
        EXPECT_EQ(applied, Vector3f(1, 2, 3) + ClothRandom::NextAcceleration(Vector3f(0.5f, 0.5f, 0))) << i;
    }
}

TEST_F(SkinnedCloths, ConstantRootVelocityAddsOnlyDragAndAChangeAddsInertia)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    // The two scales are kept different so that drag and inertia can be told apart: the velocity
    // scale stays at its default of 0.5, the acceleration scale is 2.
    cloth.SetWorldAccelerationScale(2.0f);
    Transform& root = TransformOf(*cloth.GetGameObject());
    const float dt = 0.1f;
    auto moveAndUpdate = [&](float speed)
    {
        Frame(dt);
        // The root has to move after the clock and before the update, which takes the difference
        // to the last position and divides it by the frame time.
        root.SetPosition(root.GetPosition() + Vector3f(speed * dt, 0, 0));
        cloth.LateUpdate();
        return cloth.GetKitCloth()->GetExternalAcceleration();
    };
    moveAndUpdate(1.0f); // from rest: the first frame also brings inertia
    const Vector3f steady = moveAndUpdate(1.0f);
    // v = last - now over dt = -1 m/s: drag v|v| x 0.5, no inertia.
    EXPECT_NEAR(steady.x, -0.5f, 1e-3f);
    // The root moves along x only, so nothing may appear on y.
    EXPECT_NEAR(steady.y, 0.0f, 1e-6f);
    const Vector3f faster = moveAndUpdate(2.0f);
    // v = -2: drag -2; inertia (previous v - v)/dt x 2 = (1/0.1) x 2 = 20, subtracted.
    EXPECT_NEAR(faster.x, -2.0f - 20.0f, 1e-2f);
}

TEST_F(SkinnedCloths, AFrameTimeOfZeroOrLessAddsNeitherDragNorInertia)
{
    for (const float delta : {0.0f, -0.02f})
    {
        Norvo::SkinnedCloth& cloth = MakeCloth();
        Transform& root = TransformOf(*cloth.GetGameObject());
        // This ordinary frame gives the cloth a last position to compare with. Without it the jump
        // below would not count as movement from a known place.
        Frame(0.02f);
        cloth.LateUpdate();
        Frame(delta);
        // A jump of 5 m with no time passed would give a division by zero, and with negative time
        // a velocity pointing the wrong way.
        root.SetPosition(Vector3f(5, 0, 0));
        cloth.LateUpdate(); // no time has passed, or the clock went back
        EXPECT_EQ(cloth.GetKitCloth()->GetExternalAcceleration(), Vector3f(0, 0, 0)) << delta;
    }
}

TEST_F(SkinnedCloths, WithoutASmoothedFrameTimeTheClothStepIsNotScaled)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    cloth.SetExternalAcceleration(Vector3f(1, 2, 3));
    Frame(0.0f); // the first frame's delta: the smoothed frame time stays 0
    cloth.LateUpdate();
    // The cloth goes through a whole cycle: the skin is handed over, the scenes are stepped, and
    // the result is written back when they finish.
    SkinnedBuffer buffer(*mesh);
    cloth.TakeSkinnedVertices(buffer.Vertices());
    manager->StepClothScenes();
    manager->FinishClothScenes();
    // The case under test exists only while this value is 0, so the test stops if the setup no
    // longer produces it.
    ASSERT_EQ(manager->GetSmoothedDeltaTime(), 0.0f);
    EXPECT_EQ(cloth.GetKitCloth()->GetExternalAcceleration(), Vector3f(1, 2, 3));
    // Gravity and acceleration reach the kit as they were set. A scale taken from a frame time of
    // 0 would spoil both, and the positions below would stop being finite.
    EXPECT_EQ(cloth.GetKitScene()->GetGravity(), manager->GetGravity());
    for (size_t i = 0; i < 25; ++i)
        EXPECT_TRUE(std::isfinite(buffer.Position(i).y)) << i;
}

TEST_F(SkinnedCloths, FadingOutTakesItsTimeAndAZeroTimeDisablesAtOnce)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    // Ten frames of 0.02 s make 0.2 s, twice the fade-in time, so the fade has surely ended at
    // exactly 1.
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.02f);
        cloth.LateUpdate();
    }
    EXPECT_EQ(cloth.GetFadeValue(), 1.0f); // faded in over 0.1 s
    cloth.SetEnabledFading(false, 1.0f);
    int frames = 0;
    // The limit of 100 frames ends the loop even if the fade never finishes, and the frame count
    // below then fails.
    while (cloth.GetEnabled() && frames < 100)
    {
        Frame(0.02f);
        cloth.LateUpdate();
        ++frames;
    }
    EXPECT_FALSE(cloth.GetEnabled());
    // 1 / 0.02 = 50 frames. One frame either way is allowed because the sum of float steps may
    // fall just short of the full second.
    EXPECT_NEAR(frames, 50, 1); // one second of 0.02 s frames

    cloth.SetEnabledFading(true, 0.5f);
    EXPECT_TRUE(cloth.GetEnabled());
    // Fading in enables the component at once but starts from 0, so the cloth does not jump away
    // from its skin.
    EXPECT_EQ(cloth.GetFadeValue(), 0.0f);
    Frame(0.02f);
    cloth.LateUpdate();
    // With a time of 0 the cloth is off after the next update, without any frames in between,
    // although the fade-in had only begun.
    cloth.SetEnabledFading(false, 0);
    Frame(0.02f);
    cloth.LateUpdate();
    EXPECT_FALSE(cloth.GetEnabled());
}

TEST_F(SkinnedCloths, FadingScalesTheMaximumDistancesTheKitReceives)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    // LateUpdate is not called in this test, so the fade value stays at 0 and the maximum
    // distances are scaled to nothing.
    SkinnedBuffer buffer(*mesh);
    cloth.TakeSkinnedVertices(buffer.Vertices());
    // Fade value 0: every vertex is held at its target while gravity pulls.
    for (int i = 0; i < 5; ++i)
    {
        manager->StepClothScenes();
        manager->FinishClothScenes();
        // The written-back vertices serve as the next targets, so even a small drift in each step
        // would add up over the five rounds.
        cloth.TakeSkinnedVertices(buffer.Vertices());
    }
    // Vertex 12 is the middle of the 5 by 5 grid: row 2, column 2.
    EXPECT_NEAR(buffer.Position(12).y, 0.0f, 1e-4f);
}

TEST_F(SkinnedCloths, SeamCopiesGetTheSameSimulatedPosition)
{
    ClothMeshOptions options;
    options.seam = true;
    Norvo::SkinnedCloth& cloth = MakeCloth(options);
    // The seam adds 5 copies to the 25 grid vertices. The remap has an entry for each of the 30
    // mesh vertices, while only 25 are simulated.
    ASSERT_EQ(cloth.GetRemap().size(), 30u);
    EXPECT_EQ(cloth.GetSimulatedVertexCount(), 25u);
    Loosen(cloth);
    // 20 frames of 0.02 s outlast the fade-in of 0.1 s. Otherwise the vertices would still be held
    // near the skin and would hardly fall.
    for (int i = 0; i < 20; ++i)
    {
        Frame(0.02f);
        cloth.LateUpdate();
    }
    SkinnedBuffer buffer(*mesh);
    for (int i = 0; i < 5; ++i)
    {
        Frame(0.02f);
        cloth.TakeSkinnedVertices(buffer.Vertices());
        manager->StepClothScenes();
        manager->FinishClothScenes();
    }
    EXPECT_LT(buffer.Position(12).y, -1e-3f); // the cloth moved away from the skin
    // Copy 25 + z belongs to the last vertex of row z: for z = 2 these are vertices 27 and 14.
    // They are compared exactly because both receive the same simulated position, and any
    // difference would open the seam.
    for (int z = 0; z < 5; ++z)
        EXPECT_EQ(buffer.Position(size_t(25 + z)), buffer.Position(size_t(z * 5 + 4))) << z;
}

TEST_F(SkinnedCloths, ANewRendererMeshRebuildsAtTheNextHandOver)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    ClothMeshOptions bigger;
    bigger.size = 7;
    Mesh* other = MakeClothMesh(bigger);
    renderer->SetMesh(other);
    // The hand-over rebuilds first and then reads as many vertices as the new mesh has, so the
    // buffer must already fit that mesh: 7 * 7 = 49.
    SkinnedBuffer buffer(*other);
    cloth.TakeSkinnedVertices(buffer.Vertices());
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(cloth.GetSimulatedVertexCount(), 49u);
    EXPECT_EQ(cloth.GetKitCloth()->GetVertexCount(), 49u);
    EXPECT_EQ(cloth.GetCoefficients().size(), 49u);
}

TEST_F(SkinnedCloths, TheRendererHandsItsSkinnedVerticesOverThroughThePhysicsModule)
{
    Norvo::SkinnedCloth& cloth = MakeCloth();
    SkinnedBuffer buffer(*mesh);
    // A place that is not on the mesh proves that the cloth took its positions from this buffer.
    buffer.Position(0) = Vector3f(9, 9, 9);
    ASSERT_NE(GetIPhysics(), nullptr);
    GetIPhysics()->SkinnedClothOperation(&cloth, buffer.Vertices());
    EXPECT_EQ(cloth.GetPositions()[0], Vector3f(9, 9, 9));
}

TEST_F(SkinnedCloths, NewClothsSpreadOverTheClothScenes)
{
    // Spreading cannot be seen with a single scene, where all cloths have to share it.
    if (GetClothScenes().size() < 2)
        GTEST_SKIP() << "one processor: a single cloth scene";
    Norvo::SkinnedCloth& first = MakeCloth();
    Norvo::SkinnedCloth& second = MakeCloth();
    EXPECT_NE(first.GetKitScene(), second.GetKitScene());
    // A scene whose cloth sleeps counts as idle. The third cloth goes to the first such scene,
    // even when further scenes are still empty.
    first.GetKitCloth()->PutToSleep(); // an idle scene takes the next cloth
    Norvo::SkinnedCloth& third = MakeCloth();
    EXPECT_EQ(third.GetKitScene(), first.GetKitScene());
}

// Run under ThreadSanitizer: the cloth jobs write the skinned buffers while the main thread renders
// (here: reads every other object's state) until the wait.
TEST_F(SkinnedCloths, EightClothsStepOnFourWorkersWhileTheMainThreadWorks)
{
    CreateJobScheduler(4);
    std::vector<Norvo::SkinnedCloth*> cloths;
    std::vector<SkinnedBuffer> buffers;
    // All cloths and buffers are made before the first hand-over, so no buffer moves within its
    // vector while a cloth holds pointers into it.
    for (int i = 0; i < 8; ++i)
    {
        cloths.push_back(&MakeCloth());
        Loosen(*cloths.back());
        buffers.emplace_back(*mesh);
    }
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(0.02f);
        for (size_t i = 0; i < cloths.size(); ++i)
        {
            cloths[i]->LateUpdate();
            cloths[i]->TakeSkinnedVertices(buffers[i].Vertices());
        }
        // From here until the scenes are finished the jobs own the buffers. The main thread may
        // read the fade values and coefficients but must not touch any vertices.
        manager->StepClothScenes();
        float sum = 0;
        for (Norvo::SkinnedCloth* cloth : cloths)
            sum += cloth->GetFadeValue() + float(cloth->GetCoefficients().size());
        EXPECT_GT(sum, 0.0f);
        manager->FinishClothScenes();
    }
    for (SkinnedBuffer& buffer : buffers)
        EXPECT_LT(buffer.Position(12).y, 0.0f);
    // The scheduler outlives the fixture if it is not destroyed here, and later tests would then
    // run with its workers.
    DestroyJobScheduler();
}

// The cloth jobs run in whatever order the workers take them; each touches only its own scene, so
// the results must be those of a single worker to the bit. Every cloth gets its own targets and
// acceleration, so a job that stepped or wrote back the wrong cloth shows too.
TEST_F(SkinnedCloths, EightClothsOnAnyNumberOfWorkersMatchTheOneWorkerRun)
{
    const int kCloths = 8;
    auto run = [&](int workers)
    {
        // With 0 workers no scheduler is created, so that run covers stepping without one.
        if (workers > 0)
            CreateJobScheduler(workers);
        // Each run restarts the random sequence. The accelerations are drawn on the main thread in
        // cloth order, so all runs get the same ones.
        ClothRandom::Reset();
        std::vector<Norvo::SkinnedCloth*> cloths;
        std::vector<SkinnedBuffer> buffers;
        for (int i = 0; i < kCloths; ++i)
        {
            cloths.push_back(&MakeCloth());
            Loosen(*cloths.back());
            cloths.back()->SetExternalAcceleration(Vector3f(0.25f * float(i), 0, 0));
            cloths.back()->SetRandomAcceleration(Vector3f(0.5f, 0.5f, 0.5f));
            buffers.emplace_back(*mesh);
        }
        for (int frame = 0; frame < 12; ++frame)
        {
            Frame(0.02f);
            for (int i = 0; i < kCloths; ++i)
            {
                for (size_t v = 0; v < mesh->GetVertexCount(); ++v)
                {
                    // The write-back of the last frame has overwritten the buffer, so the heights
                    // are set anew. The phase differs by frame, cloth and vertex. Only y and the
                    // normal's y are reset; the other values carry on from the last result, so an
                    // error in one frame stays visible to the end.
                    buffers[size_t(i)].Position(v).y = 0.05f * std::sin(0.7f * float(frame) + float(i) + float(v));
                    buffers[size_t(i)].floats[v * 6 + 4] = 1;
                }
                cloths[size_t(i)]->LateUpdate();
                cloths[size_t(i)]->TakeSkinnedVertices(buffers[size_t(i)].Vertices());
            }
            manager->StepClothScenes();
            manager->FinishClothScenes();
        }
        std::vector<std::vector<float>> results;
        for (int i = 0; i < kCloths; ++i)
        {
            // The floats are copied because the buffers go away with this run.
            results.push_back(buffers[size_t(i)].floats);
            cloths[size_t(i)]->DestroyKitCloth(); // its scene is free for the next run
        }
        DestroyJobScheduler();
        return results;
    };
    const std::vector<std::vector<float>> reference = run(1);
    ASSERT_EQ(manager->GetSmoothedDeltaTime(), 0.02f); // the next runs see the same frame time
    // If two cloths gave the same result, a job that mixed them up would go unnoticed.
    EXPECT_NE(reference[0], reference[1]);
    EXPECT_NE(reference[0], SkinnedBuffer(*mesh).floats); // the cloths moved
    for (const int workers : {0, 4, 7})
    {
        const std::vector<std::vector<float>> results = run(workers);
        // The bytes are compared rather than the values, so that even a last-bit difference or a
        // changed sign of zero shows.
        for (int i = 0; i < kCloths; ++i)
            EXPECT_EQ(std::memcmp(results[size_t(i)].data(), reference[size_t(i)].data(),
                                  reference[size_t(i)].size() * sizeof(float)),
                      0)
                << workers << " workers, cloth " << i;
    }
}
} // namespace
