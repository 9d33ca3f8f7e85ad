/*
 * Checks line and trail renderers: which points they keep, the boxes they report and the vertices
 * they write for the current camera. Setters and moves only mark a renderer as changed; the
 * pending pass then does the work, and for a trail that pass also runs the update that adds and
 * expires points. A trail therefore needs the game time set before each pass. Drawing goes through
 * the recording device's dynamic vertex buffer, whose bytes the tests read back. Destroying a
 * finished trail's object is put off to the delayed call manager, so it happens only when that
 * manager is updated.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Renderers/Lines/LineRenderer.h"
#include "Runtime/MeshRendering/Renderers/Lines/TrailRenderer.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The cast relies on the object having been created with a Transform.
Transform* TransformOf(Norvo::Component& component)
{
    return static_cast<Transform*>(component.GetGameObject()->GetTransform());
}

// The class name and T must name the same component, since the object is built from the name and
// then queried for the type.
template <class T> T* MakeRendererObject(const char* className)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Line", "Transform", className, nullptr);
    return gameObject->QueryComponent<T>();
}

class LineRendererTest : public RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // The trail's update reads the time and queues its object's destruction, so both managers
        // must be in the context before the first frame.
        time =
            static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        delayed = static_cast<DelayedCallManager*>(
            Object::Produce(ClassID::kDelayedCallManager, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, delayed);
    }
    // One frame of the trail: the game time, then the pending pass that runs its update.
    void Frame(double now)
    {
        // Set before the pass, because the update compares point ages with this time.
        time->SetTime(now);
        Renderer::ProcessPendingList();
    }
    // Lines are built in the space of the current camera, so a test has to call this before it
    // expects any vertices.
    Camera* MakeCurrentCamera()
    {
        Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Camera", "Transform", "Camera", nullptr);
        Camera* camera = gameObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    TimeManager* time = nullptr;
    DelayedCallManager* delayed = nullptr;
};
} // namespace

TEST_F(LineRendererTest, PointCountDecidesRenderingAndBadCountsAndIndicesAreRefused)
{
    LineRenderer* line = MakeRendererObject<LineRenderer>("LineRenderer");
    ASSERT_EQ(line->GetPositions().size(), 2u) << "a new line runs from (0, 0, 0) to (0, 0, 1)";
    EXPECT_TRUE(line->IsRenderable());
    EXPECT_TRUE(line->GetUseWorldSpace());
    EXPECT_EQ(line->GetParameters().startColor, ColorRGBA32(255, 255, 255, 255));

    // A single point has no segment to draw.
    line->SetVertexCount(1);
    EXPECT_FALSE(line->IsRenderable());
    line->SetVertexCount(2);
    EXPECT_TRUE(line->IsRenderable());
    // Shrinking to one point dropped the old end at (0, 0, 1); growing again does not bring it
    // back.
    EXPECT_EQ(line->GetPositions()[1], Vector3f(0, 0, 0)) << "new points start at the origin";

    LogCapture log;
    // A negative count is logged and then treated as zero, so the old points are gone.
    line->SetVertexCount(-3);
    EXPECT_TRUE(log.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"));
    EXPECT_TRUE(line->GetPositions().empty());
    line->SetVertexCount(2);
    line->SetPosition(1, Vector3f(4, 0, 0));
    Renderer::ProcessPendingList();
    line->GetWorldAABB();
    // With two points, 2 is the first index past the end and -1 the first below the start; each is
    // logged and changes nothing.
    for (int index : {2, -1})
        line->SetPosition(index, Vector3f(9, 9, 9));
    EXPECT_EQ(log.CountContaining("LineRenderer.SetPosition index out of bounds!"), 2u);
    EXPECT_EQ(line->GetPositions()[1], Vector3f(4, 0, 0));
    const AABB& box = line->GetWorldAABB(); // the bounds were still queued for an update
    // The box spans (0, 0, 0) to (4, 0, 0), so its centre is at x 2; an accepted (9, 9, 9) would
    // have moved it.
    EXPECT_EQ(box.m_Center, Vector3f(2, 0, 0));

    // Components are clamped to 0..1 before they become bytes: 2 gives 255, -1 gives 0, and 0.5 *
    // 255 = 127.5 rounds to 128.
    line->SetColors(ColorRGBAf(2, -1, 0.5f, 1), ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(line->GetParameters().startColor, ColorRGBA32(255, 0, 128, 255));
}

TEST_F(LineRendererTest, LocalLinesMoveWithTheirObjectAndWorldLinesDoNot)
{
    LineRenderer* line = MakeRendererObject<LineRenderer>("LineRenderer");
    line->SetPosition(0, Vector3f(1, 1, 1));
    line->SetPosition(1, Vector3f(1, 1, 1));
    TransformOf(*line)->SetPosition(Vector3f(10, 0, 0));
    Renderer::ProcessPendingList();
    const AABB world = line->GetWorldAABB();
    EXPECT_EQ(world.m_Center, Vector3f(1, 1, 1)) << "world space ignores the object";
    EXPECT_EQ(world.m_Extent, Vector3f(0, 0, 0)) << "coincident points: a box of size zero";
    // The local box is the world point seen from the object: 1 - 10 = -9 on x.
    EXPECT_EQ(line->GetLocalAABB().m_Center, Vector3f(-9, 1, 1));

    // The stored points are not converted, only read as local from here on, so x becomes 10 + 1 =
    // 11.
    line->SetUseWorldSpace(false);
    Renderer::ProcessPendingList();
    EXPECT_EQ(line->GetWorldAABB().m_Center, Vector3f(11, 1, 1));
}

TEST_F(LineRendererTest, DrawsATwoVerticesPerPointStripInCameraSpace)
{
    LineRenderer* line = MakeRendererObject<LineRenderer>("LineRenderer");
    line->SetVertexCount(3);
    line->SetPosition(1, Vector3f(1, 0, 0));
    line->SetPosition(2, Vector3f(2, 0, 0));
    VertexChannelBindings channels;
    line->Render(0, channels);
    EXPECT_TRUE(m_Device->GetRecordingDynamicVBO().GetVertexBytes().empty()) << "no camera, no draw";

    Camera* camera = MakeCurrentCamera();
    TransformOf(*camera)->SetPosition(Vector3f(0, 0, -5));
    line->Render(0, channels);
    const std::vector<uint8_t>& bytes = m_Device->GetRecordingDynamicVBO().GetVertexBytes();
    // Three points at two vertices each make 6; the check also keeps the copy below within the
    // recorded bytes.
    ASSERT_GE(bytes.size(), 6 * sizeof(LineStripVertex));
    LineStripVertex vertices[6];
    std::memcpy(vertices, bytes.data(), sizeof(vertices));
    const Matrix4x4f& toCamera = camera->GetWorldToCameraMatrix();
    // Vertices 2 and 3 are the two sides of point 1, so their mean is the point itself, whatever
    // the width. It is compared after the camera transform, because the strip is written in camera
    // space.
    const Vector3f middle = (vertices[2].position + vertices[3].position) * 0.5f;
    EXPECT_NEAR(Magnitude(middle - toCamera.MultiplyPoint3(Vector3f(1, 0, 0))), 0.0f, 1e-5f);
    // Vertex 4 belongs to the last point, where u has run from 0 at the start to its full value.
    EXPECT_FLOAT_EQ(vertices[4].u, 1.0f);

    m_Device->GetRecordingDynamicVBO().refuseChunks = true;
    line->Render(0, channels); // a refused chunk draws nothing, quietly
}

TEST_F(LineRendererTest, TrailPointsExpireInAgeOrderAndTheObjectIsDestroyedOnceTheTrailRanOut)
{
    TrailRenderer* trail = MakeRendererObject<TrailRenderer>("TrailRenderer");
    EXPECT_EQ(trail->m_Time, 5.0f);
    EXPECT_EQ(trail->m_Colors[4], ColorRGBA32(255, 255, 255, 0));
    trail->m_Time = 1.0f;
    trail->m_Autodestruct = true;
    // Taken now because the trail and its object no longer exist when the destruction is checked.
    const int objectID = trail->GetGameObject()->GetInstanceID();

    Frame(0.0);
    ASSERT_EQ(trail->GetPoints().size(), 1u) << "a new trail records where its object is";
    TransformOf(*trail)->SetPosition(Vector3f(0.1f, 0, 0)); // exactly the minimum distance: nothing added
    Frame(0.1);
    EXPECT_EQ(trail->GetPoints().size(), 1u);
    // 0.5 from the last recorded point, beyond the minimum distance, so a second point is added.
    TransformOf(*trail)->SetPosition(Vector3f(0.5f, 0, 0));
    Frame(0.5);
    ASSERT_EQ(trail->GetPoints().size(), 2u);
    EXPECT_EQ(trail->GetPoints().front(), Vector3f(0.5f, 0, 0)) << "newest first";
    EXPECT_TRUE(trail->HadTrail());
    Frame(1.0); // the oldest lives until now > added + m_Time
    EXPECT_EQ(trail->GetPoints().size(), 2u);
    // The first point was added at 0.0 and expires once the time passes 1.0; the second, added at
    // 0.5, lives until 1.5.
    Frame(1.01);
    ASSERT_EQ(trail->GetPoints().size(), 1u);
    EXPECT_EQ(trail->GetPoints().front(), Vector3f(0.5f, 0, 0));
    EXPECT_EQ(delayed->GetCallCount(), 1u) << "the trail ran out: its object goes";
    // The object still exists until the queued call runs here.
    delayed->Update(kRunDynamicFrameRate);
    EXPECT_EQ(PPtr<Object>::FromInstanceID(objectID).Get(), nullptr);
}

TEST_F(LineRendererTest, AStillTrailWithoutAutodestructKeepsItsObjectAndDrawsOnlyWithTwoPoints)
{
    TrailRenderer* trail = MakeRendererObject<TrailRenderer>("TrailRenderer");
    trail->m_Time = 0.0f;
    Frame(0.0);
    Frame(0.5);
    EXPECT_TRUE(trail->GetPoints().empty()) << "m_Time 0 forgets a point once time has moved past it";
    // The trail has not held two points at once, so it does not count as having run out.
    EXPECT_FALSE(trail->HadTrail());
    EXPECT_EQ(delayed->GetCallCount(), 0u);

    trail->m_Time = 10.0f;
    MakeCurrentCamera();
    VertexChannelBindings channels;
    TransformOf(*trail)->SetPosition(Vector3f(1, 0, 0));
    Frame(1.0);
    trail->Render(0, channels);
    EXPECT_TRUE(m_Device->GetRecordingDynamicVBO().GetVertexBytes().empty()) << "one point draws nothing";
    TransformOf(*trail)->SetPosition(Vector3f(3, 0, 0));
    Frame(2.0);
    trail->Render(0, channels);
    // Two points make the smallest strip that is drawn, 4 vertices.
    EXPECT_GE(m_Device->GetRecordingDynamicVBO().GetVertexBytes().size(), 4 * sizeof(LineStripVertex));
    // The draw replaces the stored bounds with the drawn points plus half the width.
    const AABB box = trail->GetWorldAABB();
    // The points are at x 1 and 3, and half the width is 0.5, hence 0.5 to 3.5.
    EXPECT_NEAR(box.GetMin().x, 0.5f, 1e-5f);
    EXPECT_NEAR(box.GetMax().x, 3.5f, 1e-5f);
}
