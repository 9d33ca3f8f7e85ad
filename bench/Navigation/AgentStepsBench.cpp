// The agents' frame steps as the navigation manager runs them (distance and braking, then the transform
// write with one notification each) for 500 agents walking on one 32 x 32-cell tile, against the same
// transform writes (the values the steps write) and notifications, with the same switch of the agents'
// handler around each, done plainly on the same transforms. Goal: the steps at most 1.3 times the plain
// writes, timed in turn in one run. Beside them, in the same turns, the steps' own work written plainly
// and apart from the engine over flat arrays, its headings turned four at a time: the floor that any form
// of the steps stands on, which its reads of the crowd and its arithmetic alone take past 1.3 times the
// plain writes; the steps are held to 1.3 times that floor. Before each timed frame (untimed) the members
// take the velocities of the next of a run of recorded crowd updates, as a walking crowd's change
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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "BenchGridTiles.h"
#include "BenchNavigationScene.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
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

// The floor beside the goal: the steps' own work (step A's distance, status bits, braking switch and
// path checks; step B's status checks, writes, the heading's turn and the rotation's half angles, the same
// switch and notification), written plainly and apart from the engine over flat arrays of what each agent
// keeps, on the same crowd members and transforms. It reads and writes the members' fields itself, asking
// the crowd only for a distance it has not measured yet; the headings are turned four at a time in SSE2
// with the textbook single-precision arctangent and sine/cosine (the quarter turns taken off in two
// parts), within 1e-6 of the library. It stops where an agent would need what none here does (a new path
// request, a base offset, a heading to read from the transform; the library's non-finite cases, wraps
// beyond a turn), so it is a floor. What it takes beyond the plain writes is the steps' own arithmetic,
// bookkeeping and reads of the crowd, which the goal's plain side does not do.
struct FloorAgent
{
    Transform* transform;
    int handle;
    bool hasDestination;
    bool autoRepath;
    uint8_t status; // bit 0 update position, 1 update rotation, 2 inside the stopping distance, 3 stopped,
                    // 4 updates frozen, 5 destination requested
    float stoppingDistance;
    float baseOffset;
};
std::vector<FloorAgent> g_Floor;
// Per agent, padded to four: the velocity's x and z, the heading, the turn limit (radians a second), the
// heading the half angles were made for and the half angles.
std::vector<float> g_FloorX, g_FloorZ, g_FloorHeading, g_FloorLimit, g_FloorHalfSine, g_FloorHalfCosine;

void SetupFloor()
{
    const size_t padded = (g_Agents.size() + 3) & ~size_t(3);
    for (std::vector<float>* lane : {&g_FloorX, &g_FloorZ, &g_FloorHeading, &g_FloorLimit, &g_FloorHalfSine})
        lane->assign(padded, 0.0f);
    g_FloorHalfCosine.assign(padded, 1.0f);
    for (size_t i = 0; i < g_Agents.size(); ++i)
    {
        const NavMeshAgent& agent = *g_Agents[i];
        // Every agent here was sent to a destination; none was stopped with its updates frozen.
        const uint8_t status =
            static_cast<uint8_t>((agent.GetUpdatePosition() ? 1 : 0) | (agent.GetUpdateRotation() ? 2 : 0) |
                                 (agent.IsInsideStoppingDistance() ? 4 : 0) | (agent.IsStopped() ? 8 : 0) | 32);
        g_Floor.push_back({g_Plain[i], agent.GetCrowdHandle(), agent.GetDestinationPolygon() != ~PolyRef(0),
                           agent.GetAutoRepath(), status, agent.GetStoppingDistance(), agent.GetBaseOffset()});
        g_FloorHeading[i] = agent.GetCachedHeading();
        g_FloorLimit[i] = agent.GetAngularSpeed() * (6.28318530717958647692f / 360.0f);
    }
}

#if defined(__SSE2__)
__m128 Select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// Four headings turned towards their velocities and their half angles, in place.
void FloorTurnFour(size_t i)
{
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 x = _mm_loadu_ps(&g_FloorX[i]), z = _mm_loadu_ps(&g_FloorZ[i]);
    __m128 heading = _mm_loadu_ps(&g_FloorHeading[i]);
    const __m128 s2 = _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(z, z));
    const __m128 moving = _mm_cmpgt_ps(s2, _mm_set1_ps(0.001f));
    // atan2(x, z): the ratio of the shorter side to the longer, folded at tan(π/8).
    const __m128 ax = _mm_andnot_ps(sign, x), az = _mm_andnot_ps(sign, z);
    const __m128 xLonger = _mm_cmpgt_ps(ax, az);
    const __m128 ratio = _mm_div_ps(_mm_min_ps(ax, az), _mm_max_ps(_mm_max_ps(ax, az), _mm_set1_ps(1e-30f)));
    const __m128 fold = _mm_cmpgt_ps(ratio, _mm_set1_ps(0.41421356f));
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 r = Select(fold, _mm_div_ps(_mm_sub_ps(ratio, one), _mm_add_ps(ratio, one)), ratio);
    const __m128 r2 = _mm_mul_ps(r, r);
    __m128 p = _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(8.05374449538e-2f), r2), _mm_set1_ps(1.38776856032e-1f));
    p = _mm_add_ps(_mm_mul_ps(p, r2), _mm_set1_ps(1.99777106478e-1f));
    p = _mm_sub_ps(_mm_mul_ps(p, r2), _mm_set1_ps(3.33329491539e-1f));
    __m128 angle =
        _mm_add_ps(_mm_add_ps(_mm_and_ps(fold, _mm_set1_ps(0.78539816f)), _mm_mul_ps(_mm_mul_ps(p, r2), r)), r);
    angle = Select(xLonger, _mm_sub_ps(_mm_set1_ps(1.57079633f), angle), angle);
    angle = Select(_mm_cmplt_ps(z, _mm_setzero_ps()), _mm_sub_ps(_mm_set1_ps(3.14159265f), angle), angle);
    angle = _mm_xor_ps(angle, _mm_and_ps(x, sign));
    // The turn: δ into (−π, π], at most the limit, and slower as the heading nears the velocity.
    const __m128 twoPi = _mm_set1_ps(6.28318530717958647692f);
    __m128 delta = _mm_sub_ps(angle, heading);
    delta = _mm_add_ps(delta, _mm_and_ps(_mm_cmplt_ps(delta, _mm_setzero_ps()), twoPi));
    delta = Select(_mm_cmpgt_ps(delta, _mm_set1_ps(3.14159265358979323846f)), _mm_sub_ps(delta, twoPi), delta);
    const __m128 magnitude = _mm_andnot_ps(sign, delta);
    const __m128 step =
        _mm_mul_ps(_mm_set1_ps(kStep),
                   _mm_min_ps(_mm_loadu_ps(&g_FloorLimit[i]), _mm_mul_ps(magnitude, _mm_add_ps(_mm_sqrt_ps(s2), one))));
    const __m128 turn = _mm_or_ps(_mm_min_ps(step, magnitude), _mm_and_ps(delta, sign));
    heading = Select(moving, _mm_add_ps(heading, turn), heading);
    _mm_storeu_ps(&g_FloorHeading[i], heading);
    // sin and cos of half the heading: quarter turns off in two parts, then the two polynomials.
    const __m128 half = _mm_mul_ps(heading, _mm_set1_ps(0.5f));
    const __m128i q = _mm_cvtps_epi32(_mm_mul_ps(half, _mm_set1_ps(0.63661977236758134f)));
    const __m128 qf = _mm_cvtepi32_ps(q);
    const __m128 rest = _mm_sub_ps(_mm_sub_ps(half, _mm_mul_ps(qf, _mm_set1_ps(1.5707963705062866f))),
                                   _mm_mul_ps(qf, _mm_set1_ps(-4.37113900018624283e-8f)));
    const __m128 t2 = _mm_mul_ps(rest, rest);
    __m128 sine = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), t2), _mm_set1_ps(8.3321608736e-3f));
    sine = _mm_sub_ps(_mm_mul_ps(sine, t2), _mm_set1_ps(1.6666654611e-1f));
    sine = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(sine, t2), rest), rest);
    __m128 cosine = _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), t2), _mm_set1_ps(1.388731625493765e-3f));
    cosine = _mm_add_ps(_mm_mul_ps(cosine, t2), _mm_set1_ps(4.166664568298827e-2f));
    cosine = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(cosine, t2), t2), _mm_mul_ps(_mm_set1_ps(0.5f), t2)), one);
    const __m128 odd = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(q, _mm_set1_epi32(1)), _mm_set1_epi32(1)));
    const __m128 sineSign = _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(q, _mm_set1_epi32(2)), 30));
    const __m128 cosineSign =
        _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(_mm_add_epi32(q, _mm_set1_epi32(1)), _mm_set1_epi32(2)), 30));
    _mm_storeu_ps(&g_FloorHalfSine[i], _mm_xor_ps(Select(odd, cosine, sine), sineSign));
    _mm_storeu_ps(&g_FloorHalfCosine[i], _mm_xor_ps(Select(odd, sine, cosine), cosineSign));
}
#else
void FloorTurnOne(size_t i)
{
    const float twoPi = 6.28318530717958647692f, pi = 3.14159265358979323846f;
    const float x = g_FloorX[i], z = g_FloorZ[i], s2 = x * x + z * z;
    float& heading = g_FloorHeading[i];
    if (s2 > 0.001f)
    {
        float delta = std::atan2(x, z) - heading;
        delta -= std::floor(delta / twoPi) * twoPi;
        if (delta > pi)
            delta -= twoPi;
        const float step = kStep * std::min(g_FloorLimit[i], std::fabs(delta) * (std::sqrt(s2) + 1.0f));
        heading += std::min(step, std::fabs(delta)) * (delta >= 0.0f ? 1.0f : -1.0f);
    }
    g_FloorHalfSine[i] = std::sin(heading * 0.5f);
    g_FloorHalfCosine[i] = std::cos(heading * 0.5f);
}
#endif

void FloorSteps()
{
    dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    const float unknown = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < g_Floor.size(); ++i)
    {
        FloorAgent& a = g_Floor[i];
        if (a.handle == -1)
            continue;
        dtCrowdMember& m = crowd.GetMember(a.handle);
        const float d = m.distanceLeft >= 0.0f ? m.distanceLeft : crowd.GetDistanceLeft(a.handle);
        const bool hasPath = a.hasDestination && (m.state == kMemberCrossing || m.state == kMemberWaiting ||
                                                  (m.state == kMemberMoving && m.cornerCount > 0));
        uint8_t status = static_cast<uint8_t>(d < a.stoppingDistance && hasPath ? a.status | 4 : a.status & ~4);
        if (!(status & 8))
            status &= ~16;
        a.status = status;
        m.stopped = (status & 12) != 0 ? 1 : 0;
        if (a.autoRepath && (status & 32) &&
            (!m.corridor.isValid() || (m.state != kMemberCrossing && m.corridor.isPartial() &&
                                       crowd.IsCorridorStale(a.handle) && d <= m.params.radius)))
            std::abort(); // the bench's agents keep their paths
        // A heading that does not turn this frame gets no velocity: its lane keeps it.
        const bool turns = (status & 18) == 2;
        if (turns && g_FloorHeading[i] == unknown)
            std::abort(); // and their headings
        g_FloorX[i] = turns ? m.velocity[0] : 0.0f;
        g_FloorZ[i] = turns ? m.velocity[2] : 0.0f;
    }
#if defined(__SSE2__)
    for (size_t i = 0; i < g_FloorHeading.size(); i += 4)
        FloorTurnFour(i);
#else
    for (size_t i = 0; i < g_Floor.size(); ++i)
        FloorTurnOne(i);
#endif
    MessageHandler* handler = GetMessageHandler();
    const int message = Messages::kTransformChanged.messageID;
    for (size_t i = 0; i < g_Floor.size(); ++i)
    {
        const FloorAgent& a = g_Floor[i];
        const int mask = ((a.status & 1) ? kPositionChanged : 0) | ((a.status & 18) == 2 ? kRotationChanged : 0);
        if (a.handle == -1 || mask == 0)
            continue;
        const dtCrowdMember& m = crowd.GetMember(a.handle);
        if (mask & kPositionChanged)
        {
            if (a.baseOffset != 0.0f)
                std::abort(); // the bench's agents stand on their origins
            a.transform->SetPositionSilently(Vector3f(m.position[0], m.position[1], m.position[2]));
        }
        if (mask & kRotationChanged)
            a.transform->SetRotationSilently(Quaternionf(0.0f, g_FloorHalfSine[i], 0.0f, g_FloorHalfCosine[i]));
        handler->SetMessageCallbackBit(message, ClassID::kNavMeshAgent, false);
        a.transform->SendTransformChanged(mask);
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
    // The floor does the whole of the work: after a run of frames its half angles are within 1e-5 of the
    // library's for its own headings.
    for (int f = 0; f < kVelocityFrames; ++f)
    {
        NextFrameVelocities();
        FloorSteps();
    }
    for (size_t i = 0; i < g_Floor.size(); ++i)
    {
        const float half = g_FloorHeading[i] * 0.5f;
        if (!(std::fabs(g_FloorHalfSine[i] - std::sin(half)) <= 1e-5f) ||
            !(std::fabs(g_FloorHalfCosine[i] - std::cos(half)) <= 1e-5f))
        {
            std::printf("the floor's half angles of agent %zu are off\n", i);
            return 1;
        }
    }
    // The plain side puts down the steps' own values: a frame of the steps leaves every transform at the
    // position the plain writes give it (the members do not move between the timed frames, only turn).
    NextFrameVelocities();
    AgentSteps();
    for (size_t i = 0; i < g_Plain.size(); ++i)
        if (!(g_Plain[i]->GetPosition() == g_PlainPositions[i]))
        {
            std::printf("the plain writes of agent %zu put it elsewhere than the steps\n", i);
            return 1;
        }
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const InTurn ratios = g_InTurnTimed ? g_InTurn : TimeInTurn(20, 20);
    std::printf("agent frame steps / plain transform writes, in turn %.2f (goal at most 1.3: %s)\n",
                ratios.stepsOverPlain, ratios.stepsOverPlain <= 1.3 ? "met" : "missed");
    std::printf("  the steps' own work written plainly / plain transform writes, in turn %.2f (the measured floor)\n",
                ratios.floorOverPlain);
    std::printf("  agent frame steps / the steps' own work written plainly, in turn %.2f (goal at most 1.3: %s)\n",
                ratios.stepsOverFloor, ratios.stepsOverFloor <= 1.3 ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
