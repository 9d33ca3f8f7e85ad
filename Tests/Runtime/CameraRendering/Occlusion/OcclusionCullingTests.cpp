// Scene culling through the occlusion kit: two rooms along +z, A (z -5..10) holding the camera and B
// (z 10..30) behind a door at z = 10.
#include <limits>
#include <memory>
#include <new>

#include "Platform/OcclusionKit/OcclusionBaker.h"
#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"
#include "Runtime/CameraRendering/Occlusion/SceneSettings.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCulling.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Runtime/CameraRendering/Occlusion/OcclusionTestLevel.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"

namespace
{
// Room centres from the shared test level, used for both renderer positions and bounds so that
// they agree with the baked cells.
const Vector3f& kInA = kOcclusionRoomA;
const Vector3f& kInB = kOcclusionRoomB;

// Scene culling over hand-made lists: static nodes 0 (room A) and 1 (room B), dynamic boxes 0 (A) and
// 1 (B), with no frustum planes so only the kit and the node tests decide.
class SceneOcclusionCulling : public ::testing::Test
{
  protected:
    // The order follows the dependencies: the query is built on the loaded data, and the result
    // buffers are allocated once the lists they serve are in the parameters.
    void SetUp() override
    {
        m_Data.reset(LoadBaked(TwoRoomsAlongZ()));
        // The query is constructed in a block of kBlockSize bytes instead of one sized by its
        // type. Plain delete does not fit such an object, so TearDown calls the destructor and
        // frees the block itself.
        m_Query = new (::operator new(OcclusionQuery::kBlockSize)) OcclusionQuery(*m_Data);
        // The query keeps looking at m_Gates, so a test opens or closes the door by changing the
        // member, without another call.
        m_Query->SetGateStates(&m_Gates);
        for (int i = 0; i < 2; ++i)
        {
            m_Renderers[i].reset(new SceneTestRenderer(i == 0 ? kInA : kInB));
            // The static and dynamic entry of a room share one renderer and equal bounds, so both
            // lists should give the same indices unless a test changes a node.
            m_Static[i].renderer = m_Dynamic[i].renderer = m_Renderers[i].get();
            m_StaticBounds[i] = m_DynamicBounds[i] = AABB(i == 0 ? kInA : kInB, Vector3f(1, 1, 1));
        }
        SceneCullParams& params = m_Results.sceneCullParams;
        params.cullingMask = ~0u;
        params.viewPosition = Vector3f(0, 0, 0);
        params.lists[kCullStaticScene] = {m_StaticBounds, m_Static, 2};
        params.lists[kCullDynamicScene] = {m_DynamicBounds, m_Dynamic, 2};
        params.occlusionData = m_Data.get();
        params.occlusionQuery = m_Query;
        // One flag for each of the two filled lists. A failed query clears them, which a test
        // below checks.
        params.useOcclusion[0] = params.useOcclusion[1] = 1;
        m_Results.AllocateVisibleIndices();
        m_Results.AllocateOcclusionBuffers();
    }
    void TearDown() override
    {
        // The query goes first, while the data it was built on is still alive. m_Data is released
        // later, when the fixture itself is destroyed.
        m_Query->~OcclusionQuery();
        ::operator delete(static_cast<void*>(m_Query));
    }
    // Copies just the first count entries, because the index buffer is allocated for the full list
    // and the rest holds no result.
    static std::vector<int> Indices(const VisibleIndexList& list)
    {
        return std::vector<int>(list.indices.begin(), list.indices.begin() + list.count);
    }
    void Cull() { CullScene(m_Results.sceneCullParams, m_Results.visible); }

    struct DataDeleter
    {
        void operator()(OcclusionData* data) const { FreeOcclusionData(data); }
    };
    std::unique_ptr<OcclusionData, DataDeleter> m_Data;
    OcclusionQuery* m_Query = nullptr;
    uint32_t m_Gates = 0;
    std::unique_ptr<SceneTestRenderer> m_Renderers[2];
    RendererSceneNode m_Static[2], m_Dynamic[2];
    AABB m_StaticBounds[2], m_DynamicBounds[2];
    CullResults m_Results;
};

TEST_F(SceneOcclusionCulling, AClosedDoorHidesTheFarRoomInEveryList)
{
    Cull();
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullStaticScene]), std::vector<int>{0});
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullDynamicScene]), std::vector<int>{0});
    EXPECT_EQ(m_Results.visible.occlusion.GetObjectCount(), 1) << "the filtered count goes back to the kit";
    // Sets bit 0, the door's gate. The second cull reuses the same buffers, so it also shows that
    // the earlier, shorter result leaves nothing behind.
    m_Gates = 1;
    Cull();
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullStaticScene]), (std::vector<int>{0, 1}));
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullDynamicScene]), (std::vector<int>{0, 1}));
}

// With the door open the kit passes all four nodes, so each one missing is dropped by a node test:
// static 0 by its layer, static 1 by its null renderer, dynamic 1 by its pending removal. Dynamic
// 0 meets none of these and remains.
TEST_F(SceneOcclusionCulling, WhatTheKitShowsStillPassesTheNodeTests)
{
    m_Gates = 1;
    m_Static[0].layer = 3;
    m_Results.sceneCullParams.cullingMask = ~(1u << 3);
    m_Static[1].renderer = nullptr; // a placeholder
    m_Dynamic[1].pendingRemoval = 1;
    Cull();
    EXPECT_EQ(m_Results.visible.lists[kCullStaticScene].count, 0);
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullDynamicScene]), std::vector<int>{0});
}

TEST_F(SceneOcclusionCulling, AFailedQueryFallsBackToTheFrustumAndStaysOffInTheParameters)
{
    // A NaN position cannot be placed in any cell, so the query fails. CullScene then clears the
    // flags in the caller's parameters, and with no frustum planes both rooms pass.
    m_Results.sceneCullParams.viewPosition.x = std::numeric_limits<float>::quiet_NaN();
    Cull();
    EXPECT_EQ(m_Results.sceneCullParams.useOcclusion[0], 0);
    EXPECT_EQ(m_Results.sceneCullParams.useOcclusion[1], 0);
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullStaticScene]), (std::vector<int>{0, 1})) << "behind the door too";
    EXPECT_EQ(Indices(m_Results.visible.lists[kCullDynamicScene]), (std::vector<int>{0, 1}));
}

TEST_F(SceneOcclusionCulling, DirectionalShadowCastersAreThoseThatCanShadeWhatTheCameraSees)
{
    // The camera's cull has to run first, as the caster pass takes its visible result as input.
    // The door is closed, so just room A is seen.
    Cull();
    const struct
    {
        Vector3f direction;
        std::vector<int> statics, dynamics;
    } cases[] = {
        {Vector3f(0, 0, -1), {0, 1}, {0, 1}}, // towards the camera's room: the far crate shades it
        {Vector3f(0, 0, 1), {0}, {0}},        // away from it
    };
    for (const auto& c : cases)
    {
        // Works on a copy so that one case's light direction does not carry over to the next.
        SceneCullParams params = m_Results.sceneCullParams;
        params.lightDirection = c.direction;
        VisibleLists casters;
        // Room for two indices each in the static and dynamic lists. The other three lists are
        // empty and need none.
        const int capacities[kCullListCount] = {2, 2, 0, 0, 0};
        casters.Allocate(capacities);
        CullShadowCastersWithOcclusion(params, m_Results.visible, casters);
        EXPECT_EQ(Indices(casters.lists[kCullStaticScene]), c.statics) << c.direction.z;
        // Light along -z carries a shadow from room B into the visible room A, so the far crate
        // counts although the camera cannot see it. Along +z its shadow moves further away and it
        // drops out.
        EXPECT_EQ(Indices(casters.lists[kCullDynamicScene]), c.dynamics) << c.direction.z;
    }
}

// A camera at the origin looking down +z over renderers registered in the renderer scene, with the
// level's data bound through its SceneSettings as before a frame's cameras.
class CameraOcclusionCulling : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camera = MakeCamera();
        Norvo::GameObject* door = Norvo::CreateGameObjectUnchecked("Door", "Transform", "OcclusionPortal", nullptr);
        portal = door->QueryComponent<OcclusionPortal>();
        // Closed before a level is bound, so each test starts with the far room hidden.
        portal->SetOpen(false);
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        // The scene was given references to these renderers, so they are taken out by handle
        // before the base teardown and before the vector destroys them.
        for (auto& renderer : renderers)
            GetRendererScene().RemoveRenderer(renderer->m_SceneHandle);
        CameraTest::TearDown();
    }
    void Add(const Vector3f& center)
    {
        // Held by pointer so that a renderer keeps its address when the vector grows; the scene
        // refers to it from the next line on.
        renderers.push_back(std::make_unique<SceneTestRenderer>(center));
        renderers.back()->m_SceneHandle = GetRendererScene().AddRenderer(*renderers.back());
    }
    int CullCount(CullResults& results)
    {
        camera->Cull(results);
        return int(results.renderers.size());
    }

    Camera* camera = nullptr;
    OcclusionPortal* portal = nullptr;
    std::vector<std::unique_ptr<SceneTestRenderer>> renderers;
};
} // namespace

TEST_F(CameraOcclusionCulling, TheCameraSeesThroughTheDoorOnlyWhileItIsOpen)
{
    // The crates are dynamic renderers here.
    BindOcclusionLevel(LoadBaked(TwoEmptyRoomsAlongZ()), {portal});
    Add(kInA);
    Add(kInB);
    CullResults closed;
    EXPECT_EQ(CullCount(closed), 1);
    EXPECT_EQ(closed.renderers[0].renderer, renderers[0].get());
    // The portal is bound by now, so the change reaches the gate directly and the next cull sees
    // it without binding again.
    portal->SetOpen(true);
    CullResults open;
    EXPECT_EQ(CullCount(open), 2);
    portal->SetOpen(false);
    // UseOcclusionCulling returns a reference, so assigning to it changes the camera's setting.
    // The door is closed again first, so seeing both crates can only come from that setting.
    camera->UseOcclusionCulling() = false;
    CullResults without;
    EXPECT_EQ(CullCount(without), 2) << "a camera that does not use occlusion culling";
}

TEST_F(CameraOcclusionCulling, AFailedQuerySendsTheRestOfTheFrameToTheFrustum)
{
    // More cells than a query can walk: every query fails.
    OcclusionBakeInput input = TwoEmptyRoomsAlongZ();
    // The two rooms stay at the front; the added cells are small boxes well away from them. One
    // cell above the limit is enough to make the query fail.
    input.cells.resize(OcclusionQuery::kMaxCells + 1, MinMaxAABB(Vector3f(50, 50, 50), Vector3f(51, 51, 51)));
    BindOcclusionLevel(LoadBaked(input), {portal});
    Add(kInA);
    Add(kInB);
    CullResults first, second, nextFrame;
    // Both crates are counted although the door is closed, because the failed query leaves the
    // decision to the frustum.
    EXPECT_EQ(CullCount(first), 2);
    EXPECT_TRUE(GetRendererScene().HasOcclusionFailedThisFrame());
    EXPECT_EQ(CullCount(second), 2);
    EXPECT_EQ(second.sceneCullParams.occlusionQuery, nullptr) << "later cameras of the frame do not ask the kit";
    // Clears the failure mark, which otherwise keeps the kit off for every further camera of the
    // frame.
    GetRendererScene().NotifyInvisible();
    EXPECT_FALSE(GetRendererScene().HasOcclusionFailedThisFrame());
    // The count is ignored because this query fails as well. What matters is that the parameters
    // carry a query again.
    CullCount(nextFrame);
    EXPECT_NE(nextFrame.sceneCullParams.occlusionQuery, nullptr) << "the next frame tries the data again";
}
