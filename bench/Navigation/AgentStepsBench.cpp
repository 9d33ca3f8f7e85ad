// The agents' frame steps as the navigation manager runs them (distance and braking, then the transform
// write with one notification each) for 500 agents walking on one 32 x 32-cell tile, against the same
// transform writes (the values the steps write) and notifications, with the same switch of the agents'
// handler around each, done plainly on the same transforms. Goal: the steps at most 1.3 times the plain
// writes, timed in turn in one run. Beside them, in the same turns, the steps' own work written plainly
// over flat arrays: the floor that any form of the steps stands on. Before each timed frame (untimed) the
// members take the velocities of the next of a run of recorded crowd updates, as a walking crowd's change
// from frame to frame: with velocities held still every heading would settle and the steps would skip
// their rotation work, which they never do in a game's frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "BenchGridTiles.h"
#include "BenchNavigationScene.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/HeadingTrig.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kAgents = 500;
const int kCells = 32;
const float kStep = 1.0f / 30.0f;

std::vector<NavMeshAgent*> g_Agents;
std::vector<Transform*> g_Plain;
std::vector<Vector3f> g_PlainPositions;
std::vector<Quaternionf> g_PlainRotations;

// The members' velocities after each of kVelocityFrames successive crowd updates, frame after frame, three
// floats an agent; NextFrameVelocities puts the next frame's back on the members.
const int kVelocityFrames = 30;
std::vector<float> g_Velocities;
int g_VelocityFrame = 0;

Transform* TransformOf(Norvo::GameObject* go)
{
    return static_cast<Transform*>(go->GetTransform());
}

void Setup()
{
    StartBenchNavigationScene();

    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = static_cast<float>(kCells);
    params.maxTiles = 4;
    params.maxPolys = 1024;
    // Salt 1 above 2 tile and 10 polygon bits, slot 0.
    const std::vector<unsigned char> set =
        BuildTileSet(params, {{1u << 12, MakeBenchGridTile(0, 0, kCells, static_cast<float>(kCells), -1)}});
    if (!LoadBenchNavMesh(set)->GetInternalNavMesh() || !GetNavMeshManager()->GetCrowd())
    {
        std::printf("the bench scene did not load\n");
        std::exit(1);
    }

    // A grid of agents, each walking to the cell across the tile from its own.
    for (int i = 0; i < kAgents; ++i)
    {
        const float x = 0.5f + 1.25f * (i % 25), z = 0.5f + 1.5f * (i / 25);
        Norvo::GameObject* go = Norvo::CreateGameObject("Agent", "Transform", "NavMeshAgent", nullptr);
        TransformOf(go)->SetPosition(Vector3f(x, 0, z));
        NavMeshAgent* agent = go->QueryComponent<NavMeshAgent>();
        // The path is searched here and handed over, as a script does with CalculatePath and SetPath:
        // the crowd's request queue would take hundreds of updates to serve 500 searches. The
        // destination then lands on the path's last polygon and only retargets it.
        const Vector3f target(kCells - x, 0, kCells - z);
        static NavMeshPath path;
        if (!agent->InCrowd() || agent->CalculatePolygonPath(target, path) == 0 || !agent->SetPath(path) ||
            !agent->SetDestination(target))
        {
            std::printf("agent %d did not join the crowd with its path\n", i);
            std::exit(1);
        }
        g_Agents.push_back(agent);
        g_Plain.push_back(TransformOf(go));
    }
    // A few updates so that every member has a velocity and turns.
    dtAgentCrowd* crowd = GetNavMeshManager()->GetCrowd();
    for (int f = 0; f < 10; ++f)
        crowd->Update(kStep, nullptr);
    int walking = 0;
    for (NavMeshAgent* agent : g_Agents)
    {
        const float* v = crowd->GetMember(agent->GetCrowdHandle()).velocity;
        walking += v[0] * v[0] + v[2] * v[2] > 0.001f ? 1 : 0;
    }
    std::printf("agents walking: %d of %d\n", walking, kAgents);
    for (int f = 0; f < kVelocityFrames; ++f)
    {
        crowd->Update(kStep, nullptr);
        for (NavMeshAgent* agent : g_Agents)
        {
            const float* v = crowd->GetMember(agent->GetCrowdHandle()).velocity;
            g_Velocities.insert(g_Velocities.end(), v, v + 3);
        }
    }
    // The plain writes put down what the steps write: each agent's own position and heading.
    GetNavMeshManager()->UpdateAgents(kStep);
    for (Transform* transform : g_Plain)
    {
        g_PlainPositions.push_back(transform->GetPosition());
        g_PlainRotations.push_back(transform->GetRotation());
    }
}

void NextFrameVelocities()
{
    dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    const float* frame = &g_Velocities[size_t(g_VelocityFrame) * g_Agents.size() * 3];
    for (size_t i = 0; i < g_Agents.size(); ++i)
        std::memcpy(crowd.GetMember(g_Agents[i]->GetCrowdHandle()).velocity, frame + 3 * i, 3 * sizeof(float));
    g_VelocityFrame = (g_VelocityFrame + 1) % kVelocityFrames;
}

void AgentSteps()
{
    GetNavMeshManager()->UpdateAgents(kStep);
}

// What the steps amount to, written plainly on the agents' own transforms, held by pointer: a silent
// position and rotation, then one notification, which the agents do not hear (the class's bit switched
// off around each notification, as the steps do).
void PlainWrites()
{
    MessageHandler* handler = GetMessageHandler();
    const int message = Messages::kTransformChanged.messageID;
    for (size_t i = 0; i < g_Plain.size(); ++i)
    {
        g_Plain[i]->SetPositionSilently(g_PlainPositions[i]);
        g_Plain[i]->SetRotationSilently(g_PlainRotations[i]);
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, false);
        g_Plain[i]->SendTransformChanged(kPositionChanged | kRotationChanged);
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, true);
    }
}

// The floor beside the goal: the steps' own work (step A's reads and flags, step B's writes and the
// rotation step with the same inline trigonometry and half-angle reuse, the same switch and notification),
// written plainly over a flat array of what each agent keeps, on the same crowd members and transforms.
// What the steps take beyond it is what the agent objects cost; what it takes beyond the plain writes is
// the steps' own arithmetic, which the goal's plain side does not do.
struct FloorAgent
{
    Transform* transform;
    int handle;
    bool hasDestination;
    bool inside;
    float stoppingDistance;
    float angularSpeed;
    float heading;
    float rotationHeading;
    float halfSine, halfCosine;
};
std::vector<FloorAgent> g_Floor;

void SetupFloor()
{
    for (size_t i = 0; i < g_Agents.size(); ++i)
    {
        const NavMeshAgent& agent = *g_Agents[i];
        g_Floor.push_back({g_Plain[i], agent.GetCrowdHandle(), agent.GetDestinationPolygon() != ~PolyRef(0), false,
                           agent.GetStoppingDistance(), agent.GetAngularSpeed(), agent.GetCachedHeading(),
                           std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f});
    }
}

void FloorSteps()
{
    const float twoPi = 6.28318530717958647692f, pi = 3.14159265358979323846f;
    dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    for (FloorAgent& a : g_Floor)
    {
        const float d = crowd.GetDistanceLeft(a.handle);
        const dtCrowdMember& m = crowd.GetMember(a.handle);
        const bool hasPath = a.hasDestination && (m.state == kMemberCrossing || m.state == kMemberWaiting ||
                                                  (m.state == kMemberMoving && m.cornerCount > 0));
        a.inside = d < a.stoppingDistance && hasPath;
        crowd.SetMemberStopped(a.handle, a.inside);
        if (!m.corridor.isValid() || (m.state != kMemberCrossing && m.corridor.isPartial() &&
                                      crowd.IsCorridorStale(a.handle) && d <= m.params.radius))
            std::abort(); // the bench's agents keep their paths
    }
    MessageHandler* handler = GetMessageHandler();
    const int message = Messages::kTransformChanged.messageID;
    for (FloorAgent& a : g_Floor)
    {
        const dtCrowdMember& m = crowd.GetMember(a.handle);
        a.transform->SetPositionSilently(Vector3f(m.position[0], m.position[1], m.position[2]));
        const float* v = m.velocity;
        const float s2 = v[0] * v[0] + v[2] * v[2];
        if (s2 > 0.001f)
        {
            float delta = HeadingOfDirection(v[0], v[2]) - a.heading;
            // The steps' short form of δ − floor(δ / 2π) × 2π, the same bits.
            const float magnitude = std::fabs(delta);
            if (magnitude >= 1e-30f && magnitude < 6.28f)
                delta += delta < 0.0f ? twoPi : 0.0f;
            else
                delta -= std::floor(delta / twoPi) * twoPi;
            if (delta > pi)
                delta -= twoPi;
            const float step =
                kStep * std::min(a.angularSpeed / 360.0f * twoPi, std::fabs(delta) * (std::sqrt(s2) + 1.0f));
            a.heading += std::min(step, std::fabs(delta)) * (delta >= 0.0f ? 1.0f : -1.0f);
        }
        if (std::memcmp(&a.heading, &a.rotationHeading, sizeof(float)) != 0)
        {
            SineAndCosine(a.heading * 0.5f, a.halfSine, a.halfCosine);
            a.rotationHeading = a.heading;
        }
        a.transform->SetRotationSilently(Quaternionf(0.0f, a.halfSine, 0.0f, a.halfCosine));
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, false);
        a.transform->SendTransformChanged(kPositionChanged | kRotationChanged);
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, true);
    }
}

void BM_AgentSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        NextFrameVelocities();
        state.ResumeTiming();
        AgentSteps();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_AgentSteps)->Unit(benchmark::kMicrosecond);

void BM_PlainWrites(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        NextFrameVelocities();
        state.ResumeTiming();
        PlainWrites();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_PlainWrites)->Unit(benchmark::kMicrosecond);

void BM_FloorSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        NextFrameVelocities();
        state.ResumeTiming();
        FloorSteps();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_FloorSteps)->Unit(benchmark::kMicrosecond);

struct InTurn
{
    double stepsOverPlain, stepsOverFloor, floorOverPlain;
};

// A block of frames of one side, each timed on its own after its velocities; every block replays the
// same run of velocities from its first frame.
template <typename Frame> double TimeBlock(int frames, Frame frame)
{
    using Clock = std::chrono::steady_clock;
    g_VelocityFrame = 0;
    double seconds = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        NextFrameVelocities();
        const Clock::time_point start = Clock::now();
        frame();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

// The three sides in turn, in blocks, so that all see the same load.
InTurn TimeInTurn(int rounds, int perBlock)
{
    double steps = 0.0, plain = 0.0, floor = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        steps += TimeBlock(perBlock, AgentSteps);
        plain += TimeBlock(perBlock, PlainWrites);
        floor += TimeBlock(perBlock, FloorSteps);
    }
    return {steps / plain, steps / floor, floor / plain};
}

InTurn g_InTurn;
bool g_InTurnTimed = false;

// The in-turn figures for bench/compare, one timing a run.
void BM_AgentStepsInTurn(benchmark::State& state)
{
    for (auto _ : state)
        g_InTurn = TimeInTurn(20, 20);
    g_InTurnTimed = true;
    state.counters["steps_over_plain"] = g_InTurn.stepsOverPlain;
    state.counters["floor_over_plain"] = g_InTurn.floorOverPlain;
    state.counters["steps_over_floor"] = g_InTurn.stepsOverFloor;
}
BENCHMARK(BM_AgentStepsInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Setup();
    SetupFloor();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const InTurn ratios = g_InTurnTimed ? g_InTurn : TimeInTurn(20, 20);
    std::printf("agent frame steps / plain transform writes, in turn %.2f (goal at most 1.3: %s)\n",
                ratios.stepsOverPlain, ratios.stepsOverPlain <= 1.3 ? "met" : "missed");
    std::printf("  the steps' own work written plainly / plain transform writes, in turn %.2f (floor)\n",
                ratios.floorOverPlain);
    std::printf("  agent frame steps / the steps' own work written plainly, in turn %.2f\n", ratios.stepsOverFloor);
    benchmark::Shutdown();
    return 0;
}
