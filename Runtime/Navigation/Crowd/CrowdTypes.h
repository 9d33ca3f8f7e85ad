#pragma once
// The records of the crowd (dtAgentCrowd): one member per agent, its link crossing, the obstacles the
// members avoid and the pending move requests. The agent components read positions, velocities,
// corridors and corners straight from these records.
#include <cstdint>

#include "Runtime/Navigation/Crowd/NearbyWalls.h"
#include "Runtime/Navigation/Crowd/PolyCorridor.h"
#include "Runtime/Navigation/TileMesh/NavStatus.h"

// Update flags of a member.
const uint8_t kCrowdAvoid = 1;        // neighbours, walls, separation and velocity sampling
const uint8_t kCrowdAutoTraverse = 2; // crosses off-mesh links by itself
const uint8_t kCrowdAutoBrake = 4;    // slows down and stops at the end of its path

// Member states.
const uint8_t kMemberIdle = 0;
const uint8_t kMemberMoving = 1;
const uint8_t kMemberCrossing = 2; // on an off-mesh link
const uint8_t kMemberWaiting = 3;  // at an occupied off-mesh link

const int kMaxMemberNeighbours = 8;
const int kMaxMemberCorners = 4;
const int kCrowdMaxPath = 256;

struct dtCrowdMemberParams
{
    float radius = 0.5f;          // > 0
    float height = 2.0f;          // > 0
    float maxAcceleration = 8.0f; // units per second²
    float maxSpeed = 3.5f;        // units per second
    int32_t priority = 50;        // 0..99, larger is more important
    uint8_t updateFlags = 0;
    uint8_t avoidanceType = 0; // preset index 0..4
    uint32_t walkableMask = 0xFFFFFFFFu;
};

struct dtCrowdNeighbour
{
    int32_t id; // a grid item id: below the active member count a member, else an obstacle
    float time; // to collision, seconds
};

struct dtCrowdMember
{
    // What the agents' frame steps read and write of every member each frame leads, followed by the
    // corridor whose flags they read, so that it all lies within the record's first 48 bytes.
    float position[3];
    float velocity[3];
    float distanceLeft; // -1: to compute again; +infinity while crossing a link
    int32_t cornerCount;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t requestPending;
    dtPolyCorridor corridor;
    dtNearbyWalls walls;
    dtCrowdMemberParams params;
    dtCrowdNeighbour neighbours[kMaxMemberNeighbours];
    int32_t neighbourCount; // in a free slot: the next free slot
    PolyRef cornerPolys[kMaxMemberCorners];
    float cornerPoints[kMaxMemberCorners * 3];
    uint8_t cornerFlags[kMaxMemberCorners];
    float displacement[3];
    float desiredVelocity[3];
    float newVelocity[3];
    float measuredVelocity[3]; // the position before integration during the update
    float topologyTimer;       // seconds since the last topology optimisation
    float desiredSpeed;
};

struct dtCrowdObstacle
{
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

// Move request states.
const uint8_t kRequestDropped = 0;
const uint8_t kRequestDone = 1;
const uint8_t kRequestPath = 2;    // a path is to be requested
const uint8_t kRequestWaiting = 3; // the search runs
const uint8_t kRequestAdjust = 4;  // only the target moves

const int kMaxRequestPolys = 32;

struct dtMoveRequest
{
    uint8_t state;
    int32_t member;
    PolyRef targetPoly;
    float targetPos[3];
    uint32_t searchHandle;
    PolyRef adjustedPoly;
    float adjustedPos[3];
    PolyRef requestPolys[kMaxRequestPolys];
    int32_t requestPolyCount;
};

struct dtLinkTraversal
{
    float startPoint[3]; // the member's position when the crossing began
    float linkStart[3];
    float linkEnd[3];
    PolyRef linkRef; // 0: no crossing
    float travelled;
    float length; // horizontal, link start to link end
};

// The profiler the update reports its timers to (timer 6: move requests and topology; 4: the grid).
class dtContext
{
  public:
    virtual ~dtContext() {}
    virtual bool timerEnabled() const { return false; }
    virtual void startTimer(int /*label*/) {}
    virtual void stopTimer(int /*label*/) {}
};
