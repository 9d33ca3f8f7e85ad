/*
 * This fixture puts a crowd on top of the mesh fixture, and a test's SetUp must call buildCrowd
 * before using any helper.
 */
#pragma once
// A crowd over a mesh of unit cells, with helpers to add members and step updates.
#include <cmath>

#include "CrowdTestMeshes.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"

class CrowdTest : public CrowdMeshTest
{
  protected:
    void buildCrowd(const std::vector<GridTileSpec>& tiles)
    {
        // The mesh has to exist before its address is handed to the crowd.
        build(tiles);
        ASSERT_TRUE(crowd.Init(4, 100));
        ASSERT_TRUE(crowd.AttachNavMesh(&mesh(), 5.0f));
    }
    static dtCrowdMemberParams Params(uint8_t flags = kCrowdAvoid | kCrowdAutoBrake | kCrowdAutoTraverse)
    {
        dtCrowdMemberParams p;
        p.radius = 0.4f;
        p.height = 2.0f;
        // At this acceleration a member reaches its top speed of 2 in 0.25 seconds.
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 2.0f;
        p.priority = 50;
        p.updateFlags = flags;
        p.avoidanceType = 4;
        return p;
    }
    int add(float x, float z, const dtCrowdMemberParams& params = Params())
    {
        const float pos[] = {x, 0, z};
        int handle = -1;
        // A refused add is reported as a test failure here, so tests that expect a refusal call
        // AddMember themselves.
        EXPECT_TRUE(crowd.AddMember(pos, params, handle));
        return handle;
    }
    // A goal on the polygon under (x, z).
    bool goal(int handle, float x, float z)
    {
        const float pos[] = {x, 0, z}, ext[] = {0.5f, 1.0f, 0.5f};
        PolyRef ref = 0;
        float nearest[3];
        m_Query->findNearestPoly(pos, ext, &filter, &ref, nearest);
        // With no polygon within the extents the reference stays 0 and no request is made.
        return ref && crowd.RequestGoal(handle, ref, nearest);
    }
    void step(int updates, float dt = 0.1f)
    {
        for (int i = 0; i < updates; ++i)
            crowd.Update(dt, nullptr);
    }
    const dtCrowdMember& member(int handle) const { return crowd.GetMember(handle); }
    float distanceTo(int handle, float x, float z) const
    {
        // Height is left out, so this is distance on the ground plane.
        const float* p = member(handle).position;
        return std::sqrt((p[0] - x) * (p[0] - x) + (p[2] - z) * (p[2] - z));
    }

    dtAgentCrowd crowd;
};
