// Off-mesh links between two floors the mesh does not join, and the agents that cross them: run-time
// placement and its refusals, automatic re-placement, cost and activation, the link data agents report,
// crossings kept across a carving rebuild; baked links that own a stored connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AgentSceneTest.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLinkData.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

namespace
{
// Each test puts its link across the 2-unit step itself, because the tiles meet at x = 4 without a
// walkable passage. An agent that reaches the platform must therefore have used the link.
class OffMeshLinkTest : public AgentSceneTest
{
  protected:
    // A yard x 0..4 (z 0..4) and beside it a platform x 4..8 raised by 2, too high to step onto; the
    // link's ends lie on either.
    void SetUp() override
    {
        // The base set-up has to run first: it registers the classes and creates the settings that
        // MakeAsset and LoadScene work with.
        AgentSceneTest::SetUp();
        GridTileSpec yard;
        yard.cells = 4;
        yard.tileSize = 4.0f;
        GridTileSpec platform = yard;
        platform.tx = 1;
        platform.height = 2.0f;
        asset = &MakeAsset(TileSet({yard, platform}));
        LoadScene(asset);
    }
    dtNavMesh& Mesh() { return *asset->GetInternalNavMesh(); }
    // Resolves the reference that the link holds at the time of the call. Placing a link again can
    // change that reference, so tests look the connection up anew after a change instead of
    // keeping the pointer.
    const DynamicOffMeshConnection* Connection(const OffMeshLink& link)
    {
        return Mesh().getRunTimeOffMeshConnection(link.GetRunTimeReference());
    }
    OffMeshLink& Bridge() { return MakeLink(Vector3f(3.5f, 0, 2), Vector3f(4.5f, 2, 2)); }
    // Walks an agent toward the far floor until it is on the link; false when it never gets there.
    bool WalkOntoLink(NavMeshAgent& agent)
    {
        if (!agent.SetDestination(Vector3f(6.5f, 2, 2)))
            return false;
        // Stepping one frame at a time ends the walk on the first frame that has the agent on the
        // link, so the caller still sees it mid-crossing. Sixty frames bound the wait.
        for (int i = 0; i < 60 && !agent.IsOnOffMeshLink(); ++i)
            Frames(1);
        return agent.IsOnOffMeshLink();
    }

    NavMesh* asset = nullptr;
};

// The setters act at once: no frame runs between a layer change and its check. The three frames in
// the middle show that the manager does not place the link later either.
TEST_F(OffMeshLinkTest, ALinkIsPlacedBetweenItsTransformsUnlessOnTheNotWalkableLayer)
{
    OffMeshLink& link = Bridge();
    ASSERT_NE(link.GetRunTimeReference(), 0u);
    // The connection carries the component's instance ID as its user ID, which ties it back to its
    // link. The signed ID is cast because the field is unsigned.
    EXPECT_EQ(Connection(link)->userId, static_cast<uint32_t>(link.GetInstanceID()));
    EXPECT_NE(link.m_ManagerIndex, -1);
    link.SetNavMeshLayer(1);
    EXPECT_EQ(link.GetRunTimeReference(), 0u) << "layer 1 is never placed";
    Frames(3);
    EXPECT_EQ(link.GetRunTimeReference(), 0u);
    link.SetNavMeshLayer(2);
    EXPECT_NE(link.GetRunTimeReference(), 0u);
}

TEST_F(OffMeshLinkTest, SwitchingTheLinkOffRemovesItAndOnPlacesItAtOnce)
{
    OffMeshLink& link = Bridge();
    link.SetActivated(false);
    EXPECT_EQ(link.GetRunTimeReference(), 0u);
    EXPECT_EQ(link.m_ManagerIndex, -1) << "out of the manager's list";
    link.UpdatePositions();
    EXPECT_EQ(link.GetRunTimeReference(), 0u) << "a switched-off link is not placed";
    link.SetActivated(true);
    EXPECT_NE(link.GetRunTimeReference(), 0u);
    EXPECT_NE(link.m_ManagerIndex, -1);
}

TEST_F(OffMeshLinkTest, AutoUpdatePlacesAgainOnlyOnceAnEndMovedByTheRadius)
{
    OffMeshLink& link = Bridge();
    link.SetAutoUpdatePositions(true);
    const PolyRef placed = link.GetRunTimeReference();
    const float radius = Connection(link)->rad;
    // With a radius of zero both moves below would be no moves at all, and the test would prove
    // nothing.
    ASSERT_GT(radius, 0.0f);
    link.GetStartTransform()->SetPosition(Vector3f(3.5f - 0.5f * radius, 0, 2));
    Frames(1);
    EXPECT_EQ(link.GetRunTimeReference(), placed) << "below the radius nothing happens";
    EXPECT_FLOAT_EQ(Connection(link)->pos[0], 3.5f);
    // The connection still starts at x = 3.5, so this puts the transform 1.5 radii away from it,
    // past the threshold.
    link.GetStartTransform()->SetPosition(Vector3f(3.5f - 1.5f * radius, 0, 2));
    Frames(1);
    ASSERT_NE(Connection(link), nullptr);
    EXPECT_FLOAT_EQ(Connection(link)->pos[0], 3.5f - 1.5f * radius) << "placed again at the moved end";
}

TEST_F(OffMeshLinkTest, TheBiDirectionalSetterAloneDoesNotPlaceAgain)
{
    OffMeshLink& link = Bridge();
    const uint8_t flags = Connection(link)->flags;
    link.SetBiDirectional(false);
    // A frame passes to show that the manager does not pick up the new direction by itself; the
    // explicit placement below is what carries it into the connection.
    Frames(1);
    EXPECT_EQ(Connection(link)->flags, flags);
    link.UpdatePositions();
    EXPECT_NE(Connection(link)->flags, flags);
}

TEST_F(OffMeshLinkTest, ANegativeCostIsKeptButReachesTheConnectionAsMinusOne)
{
    OffMeshLink& link = Bridge();
    link.SetCostOverride(3.0f);
    EXPECT_EQ(Connection(link)->cost, 3.0f);
    // For negative costs the component and the connection differ: -5 stays readable on the link
    // while the connection gets -1, so code that compares the two must allow for that. No frame
    // runs here, so both writes come from the setter.
    link.SetCostOverride(-5.0f);
    EXPECT_EQ(link.GetCostOverride(), -5.0f);
    EXPECT_EQ(Connection(link)->cost, -1.0f);
}

TEST_F(OffMeshLinkTest, AnAgentCrossesAndReportsTheLink)
{
    OffMeshLink& link = Bridge();
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    OffMeshLinkData data;
    EXPECT_FALSE(agent.GetCurrentOffMeshLinkData(data));
    EXPECT_EQ(data.valid, 0);
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 2, 2)));
    // One frame lets the crowd plan the path. The agent is still on the yard, so the link is its
    // next one and not its current one.
    Frames(1);
    ASSERT_TRUE(agent.GetNextOffMeshLinkData(data)) << "the planned path holds the link";
    EXPECT_EQ(data.instanceID, link.GetInstanceID());
    EXPECT_FLOAT_EQ(data.startPosition.x, 3.5f);
    ASSERT_TRUE(WalkOntoLink(agent));
    EXPECT_TRUE(link.IsOccupied());
    ASSERT_TRUE(agent.GetCurrentOffMeshLinkData(data));
    EXPECT_EQ(data.valid, 1);
    EXPECT_EQ(data.linkType, 0);
    EXPECT_EQ(data.activated, 1);
    EXPECT_EQ(data.instanceID, link.GetInstanceID());
    EXPECT_EQ(agent.GetRemainingDistance(), std::numeric_limits<float>::infinity()) << "while crossing";
    Frames(60);
    EXPECT_NEAR(TransformOf(agent).GetPosition().x, 6.5f, 0.1f);
    EXPECT_FALSE(agent.IsOnOffMeshLink());
}

TEST_F(OffMeshLinkTest, TheNextLinkIsLookedForFromTheSecondCorridorPolygonOn)
{
    OffMeshLink& link = Bridge();
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 2, 2)));
    Frames(1);
    dtPolyCorridor& corridor = Crowd().GetMember(agent.GetCrowdHandle()).corridor;
    // This is a copy because the loop below overwrites the corridor whose storage path() points
    // into.
    const std::vector<PolyRef> planned(corridor.path(), corridor.path() + corridor.pathCount());
    const PolyRef connection = link.GetRunTimeReference();
    // A missing link makes find return the end, which gives at == planned.size() and fails the
    // first check. The second check keeps at - 1 from wrapping around, since at is unsigned.
    const size_t at = std::find(planned.begin(), planned.end(), connection) - planned.begin();
    ASSERT_LT(at, planned.size()) << "the planned path holds the link";
    ASSERT_GE(at, 1u);
    const float target[3] = {6.5f, 2, 2};
    std::vector<PolyRef> linkFirstAndThird = {connection};
    // With a planned path of {A, B, L, P}, L being the link, at is 2 and this yields {L, B, L, P}.
    // The first two rows below become {L, P} and {B, L, P}.
    linkFirstAndThird.insert(linkFirstAndThird.end(), planned.begin() + (at - 1), planned.end());
    // The planned corridor cut to begin at the link or at the polygon before it, and the link put in
    // front of the latter (its ends from the first polygon fail, so only a scan from the second finds it).
    const struct
    {
        std::vector<PolyRef> polygons;
        bool found;
    } cases[] = {{std::vector<PolyRef>(planned.begin() + at, planned.end()), false},
                 {std::vector<PolyRef>(planned.begin() + (at - 1), planned.end()), true},
                 {linkFirstAndThird, true}};
    for (const auto& c : cases)
    {
        // The corridor is replaced directly and queried before another frame runs, so the crowd
        // has no chance to plan over it.
        corridor.SetCorridor(target, GetNavMeshManager()->GetNavMeshQuery(), c.polygons.data(),
                             static_cast<int>(c.polygons.size()), false);
        OffMeshLinkData data;
        EXPECT_EQ(agent.GetNextOffMeshLinkData(data), c.found) << "corridor of " << c.polygons.size();
        EXPECT_EQ(data.instanceID, c.found ? link.GetInstanceID() : 0);
        if (c.found)
        {
            EXPECT_FLOAT_EQ(data.startPosition.x, 3.5f) << "entered from the yard";
        }
    }
}

TEST_F(OffMeshLinkTest, TheSavedLinkIdServesOnce)
{
    OffMeshLink& link = Bridge();
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    ASSERT_TRUE(WalkOntoLink(agent));
    // Switching off through the agent stores the link's instance ID in it. Switching on again uses
    // that ID up and resets it to 0, which stands for nothing saved.
    agent.ActivateCurrentOffMeshLink(false);
    EXPECT_FALSE(link.GetActivated());
    EXPECT_EQ(agent.GetSavedLinkInstanceID(), link.GetInstanceID());
    agent.ActivateCurrentOffMeshLink(true);
    EXPECT_TRUE(link.GetActivated());
    EXPECT_EQ(agent.GetSavedLinkInstanceID(), 0);
    // Nothing saved now: the crossed connection is switched through the settings, the link keeps its state.
    link.SetActivated(false);
    agent.ActivateCurrentOffMeshLink(true);
    EXPECT_FALSE(link.GetActivated());
}

TEST_F(OffMeshLinkTest, ACrossingAgentKeepsItsLinkWhenCarvingRebuildsTheTiles)
{
    OffMeshLink& link = Bridge();
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    ASSERT_TRUE(WalkOntoLink(agent));
    Norvo::GameObject* go = Norvo::CreateGameObject("Crate", "Transform", "NavMeshObstacle", nullptr);
    static_cast<Transform*>(go->GetTransform())->SetPosition(Vector3f(1, 0, 1));
    go->QueryComponent<NavMeshObstacle>()->SetCarving(true);
    // The short step of 0.01 rebuilds the tile while the agent is still mid-crossing; a longer one
    // could let it land before the check.
    Frames(1, 0.01f);
    ASSERT_TRUE(agent.IsOnOffMeshLink());
    ASSERT_NE(link.GetRunTimeReference(), 0u) << "placed again in the same step";
    // The crossing is held by reference, so it has to follow the link to its new placement; a
    // stale reference would name a connection that is gone.
    EXPECT_EQ(Crowd().GetLinkTraversal(agent.GetCrowdHandle()).linkRef, link.GetRunTimeReference());
    Frames(60);
    EXPECT_NEAR(TransformOf(agent).GetPosition().x, 6.5f, 0.1f);
}
} // namespace

namespace
{
// The same yard and platform with a connection stored in the yard's tile from (3.5, 0, 2) up to
// (4.5, 2, 2), and a link component that owns it.
class BakedOffMeshLinkTest : public AgentSceneTest
{
  protected:
    void SetUp() override
    {
        AgentSceneTest::SetUp();
        GridTileSpec yard;
        yard.cells = 4;
        yard.tileSize = 4.0f;
        // The copy is taken before the connection is added to the yard, so the connection is
        // stored in the yard's tile only.
        GridTileSpec platform = yard;
        platform.tx = 1;
        platform.height = 2.0f;
        TileBuildConnection con;
        const float pos[] = {3.5f, 0, 2, 4.5f, 2, 2};
        std::copy(pos, pos + 6, con.pos);
        con.side = 0;
        con.bidirectional = true;
        yard.connections.push_back(con);
        // The connection must be in the specification by now, because TileSet writes it into the
        // tile's blob.
        asset = &MakeAsset(TileSet({yard, platform}));
        LoadScene(asset);
        stored = Mesh().getStoredOffMeshConnectionRef(0, 0);
    }
    dtNavMesh& Mesh() { return *asset->GetInternalNavMesh(); }
    // Loaded as a scene brings it: its fields set, then awoken, then activated.
    OffMeshLink& LoadBakedLink(bool activated = true, float cost = -1.0f)
    {
        // The object stays inactive until Activate() below, so that the baked reference, the
        // activation and the cost are all in place before the link is enabled.
        Norvo::GameObject* go =
            Norvo::CreateGameObjectWithHideFlags("Baked Link", false, 0, "Transform", "OffMeshLink", nullptr);
        OffMeshLink& link = *go->QueryComponent<OffMeshLink>();
        link.SetStartTransform(&MakePoint(Vector3f(3.5f, 0, 2)));
        link.SetEndTransform(&MakePoint(Vector3f(4.5f, 2, 2)));
        link.SetBakedReference(stored);
        link.SetActivated(activated);
        link.SetCostOverride(cost);
        link.AwakeFromLoad(kDefaultAwakeFromLoad);
        go->Activate();
        return link;
    }
    bool StoredActive()
    {
        bool active = false;
        Mesh().getOffMeshConnectionInfo(stored, nullptr, nullptr, &active);
        return active;
    }

    NavMesh* asset = nullptr;
    PolyRef stored = 0;
};

TEST_F(BakedOffMeshLinkTest, ALoadedBakedLinkOwnsItsStoredConnectionAndAnAgentCrossesIt)
{
    ASSERT_NE(stored, 0u);
    OffMeshLink& link = LoadBakedLink(true, 6.0f);
    EXPECT_EQ(Mesh().getStoredOffMeshConnection(stored)->userId, static_cast<uint32_t>(link.GetInstanceID()));
    EXPECT_EQ(Mesh().getStoredOffMeshConnection(stored)->cost, 6.0f);
    EXPECT_EQ(link.GetRunTimeReference(), 0u) << "no run-time connection of its own";
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 2, 2)));
    for (int i = 0; i < 60 && !agent.IsOnOffMeshLink(); ++i)
        Frames(1);
    ASSERT_TRUE(agent.IsOnOffMeshLink());
    EXPECT_EQ(Crowd().GetLinkTraversal(agent.GetCrowdHandle()).linkRef, stored);
    EXPECT_TRUE(link.IsOccupied());
    OffMeshLinkData data;
    ASSERT_TRUE(agent.GetCurrentOffMeshLinkData(data));
    EXPECT_EQ(data.instanceID, link.GetInstanceID());
    Frames(60);
    EXPECT_NEAR(TransformOf(agent).GetPosition().x, 6.5f, 0.1f);
}

TEST_F(BakedOffMeshLinkTest, ABakedLinkSwitchesItsStoredConnectionWithItsActivation)
{
    OffMeshLink& link = LoadBakedLink(false);
    EXPECT_FALSE(StoredActive()) << "loaded switched off";
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 2));
    agent.SetDestination(Vector3f(6.5f, 2, 2));
    Frames(30);
    // The yard lies at height 0 and the platform at 2, so a height under 0.5 means that the agent
    // is still on the yard.
    EXPECT_LT(TransformOf(agent).GetPosition().y, 0.5f) << "no way up while it is off";
    link.SetActivated(true);
    EXPECT_TRUE(StoredActive());
    link.GetGameObject()->Deactivate(0);
    EXPECT_TRUE(StoredActive()) << "a disabled link leaves its connection as its activation says";
}

TEST_F(BakedOffMeshLinkTest, UpdatePositionsOnABakedLinkSwitchesTheBakedConnectionOff)
{
    OffMeshLink& link = LoadBakedLink();
    ASSERT_TRUE(StoredActive());
    link.GetEndTransform()->SetPosition(Vector3f(5.5f, 2, 3));
    // The stored connection keeps the ends it was built with, so a moved baked link is served by a
    // run-time connection instead. The stored one has to go off, or both routes would be open.
    link.UpdatePositions();
    EXPECT_FALSE(StoredActive());
    const DynamicOffMeshConnection* con = Mesh().getRunTimeOffMeshConnection(link.GetRunTimeReference());
    ASSERT_NE(con, nullptr) << "a run-time connection takes its place";
    EXPECT_FLOAT_EQ(con->pos[0], 3.5f);
    EXPECT_FLOAT_EQ(con->pos[3], 5.5f);
    EXPECT_FLOAT_EQ(con->pos[5], 3.0f);
}

TEST_F(BakedOffMeshLinkTest, CarvingTheLinksTileKeepsItsOwnerCostAndSwitch)
{
    OffMeshLink& link = LoadBakedLink(true, 6.0f);
    Norvo::GameObject* go = Norvo::CreateGameObject("Crate", "Transform", "NavMeshObstacle", nullptr);
    go->QueryComponent<NavMeshObstacle>()->SetCarving(true);
    // Each row moves the crate within the yard, so that its tile is restored and cut again.
    const struct
    {
        bool activated;
        float crateX;
    } cases[] = {{true, 1.0f}, {false, 2.0f}, {true, 1.0f}};
    for (const auto& c : cases)
    {
        // The switch is set before the crate moves, so the rebuild in the next frame has to carry
        // the new state over.
        link.SetActivated(c.activated);
        static_cast<Transform*>(go->GetTransform())->SetPosition(Vector3f(c.crateX, 0, 1));
        Frames(1);
        // The reference is fetched again because the one taken in SetUp may not survive the
        // rebuilding of the tile.
        const PolyRef rebuilt = Mesh().getStoredOffMeshConnectionRef(0, 0);
        const TileOffMeshConnection* con = Mesh().getStoredOffMeshConnection(rebuilt);
        ASSERT_NE(con, nullptr);
        EXPECT_EQ(con->userId, static_cast<uint32_t>(link.GetInstanceID())) << c.crateX;
        EXPECT_EQ(con->cost, 6.0f);
        // Preset to the wrong answer, so that the check fails if the call leaves it unwritten.
        bool active = !c.activated;
        Mesh().getOffMeshConnectionInfo(rebuilt, nullptr, nullptr, &active);
        EXPECT_EQ(active, c.activated) << c.crateX;
    }
}

TEST_F(BakedOffMeshLinkTest, TheSettingsReachOnlyStoredConnections)
{
    OffMeshLink& runTime = MakeLink(Vector3f(3.5f, 0, 1), Vector3f(4.5f, 2, 1));
    ASSERT_NE(runTime.GetRunTimeReference(), 0u);
    // Connection polygons follow the ground polygons in a tile: the yard's 4 x 4 cells take the
    // indices 0 to 15 and the connection takes 16, so one less is cell 15.
    const PolyRef ground = stored - 1; // the tile's last ground polygon
    const struct
    {
        PolyRef ref;
        bool stored;
    } cases[] = {{stored, true}, {ground, false}, {runTime.GetRunTimeReference(), false}, {0, false}};
    // Only the first row may write. The ground polygon, the run-time connection and the null
    // reference are refused with false, even though the run-time reference is a live one.
    for (const auto& c : cases)
        EXPECT_EQ(settings->SetOffMeshConnectionUserId(c.ref, 77), c.stored) << std::hex << c.ref;
    EXPECT_EQ(Mesh().getStoredOffMeshConnection(stored)->userId, 77u);
    settings->SetOffMeshConnectionActive(stored, false);
    EXPECT_FALSE(StoredActive());
    settings->SetOffMeshConnectionActive(stored, true);
    EXPECT_TRUE(StoredActive());
    settings->SetOffMeshConnectionCost(stored, -3.0f);
    EXPECT_EQ(Mesh().getStoredOffMeshConnection(stored)->cost, -1.0f);
    settings->SetOffMeshConnectionCost(stored, 2.5f);
    EXPECT_EQ(Mesh().getStoredOffMeshConnection(stored)->cost, 2.5f);
}
} // namespace
