// 200 generic animators, each playing one clip on each of two layers that binds 24 transforms of its
// own hierarchy (position and rotation), evaluated one frame at a time with both passes, each in a call of its own as
// the animator manager makes them: on the job scheduler's workers against the same animators serially (no scheduler),
// in one run. Goals: on two cores (the main thread and one worker) the workers take at most 0.6 times the serial frame;
// with the process held to four cores and the scheduler sized by the engine from them (three workers beside the main
// thread) at most 0.4 times; a serial frame costs at most 20 microseconds per animator.
//
// The two-core ratio comes from blocks of frames of both sides in turn (the order swapped every
// iteration), so that both see the same load of the shared machine; each block runs one frame untimed
// first, on both sides alike. As the engine does from start-up to shutdown, a measurement starts its
// scheduler once and keeps it for all its blocks, the workers asleep between blocks as between frames
// (every block waits for them to sleep before it starts). The serial blocks run in a copy of the process
// forked before that scheduler started, with its own copy of the crowd, so that they run with no workers
// at all; it too is started once and sleeps between its blocks. The one-sided runs give the serial cost
// per animator and, for reference, their own ratios.
//
// A reference beside each tells what the machine allows two (four) cores at that moment: the same waves (two per
// frame over 200 items, the same wave code) in turn with the same blocks, but each item's job is private
// arithmetic sized so that a serial frame costs what the animators' does, with no shared data and no
// main-thread step between the waves. Its ratio is the best the animators could reach there. On four
// cores a second floor: four more copies of this process, each running the serial frame on its own copy
// of the crowd (nothing shared, no waves) at once, a quarter of their time against one serial frame: what
// the machine gives this very work on four cores at that moment. The copies, like the serial side, are
// forked once per measurement and sleep between blocks. The four-core scheduler's blocks run in the
// same turns as that floor's; under load the goal is at most 1.2 times the floor.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/AnimatorJobWave.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kAnimatorCount = 200;
const int kBoundTransforms = 24;
const int kFrames = 31; // one looping second at 30 frames per second
const float kDeltaTime = 1.0f / 60;

// One frame of the crowd as the animator manager plays it in the player loop: the first pass, then the
// second in a call of its own (a script's Animator.Update would run both in one call, which the frame
// never does).
void PlayFrame(Animator* const* animators, float deltaTime)
{
    Animator::UpdateAnimators(animators, kAnimatorCount, deltaTime, true, false, deltaTime);
    Animator::UpdateAnimators(animators, kAnimatorCount, deltaTime, false, true, deltaTime);
}

Transform* NewTransform(const std::string& name, Transform* parent)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name.c_str());
    auto* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    return transform;
}

// Bone i hangs below bone (i - 1) / 2; its path names every bone above it.
std::vector<std::string> BonePaths()
{
    std::vector<std::string> paths;
    for (int i = 0; i < kBoundTransforms; ++i)
    {
        const std::string name = "bone" + std::to_string(i);
        paths.push_back(i == 0 ? name : paths[static_cast<size_t>((i - 1) / 2)] + "/" + name);
    }
    return paths;
}

// Dense curves of every bone's position and rotation; `phase` tells the two layers' clips apart.
AnimationClip* NewClip(float phase)
{
    const std::vector<std::string> paths = BonePaths();
    RuntimeClipRecipe recipe;
    recipe.denseCurves = 7 * kBoundTransforms;
    recipe.denseFrames = kFrames;
    recipe.sampleRate = kFrames - 1;
    recipe.loopTime = true;
    // Frame by frame over all curves: every bone's position, then every bone's rotation.
    for (int f = 0; f < kFrames; ++f)
    {
        for (int b = 0; b < kBoundTransforms; ++b)
        {
            const float a = phase + 0.2f * static_cast<float>(f) + 0.1f * static_cast<float>(b);
            const float p[3] = {0, 0.2f + 0.02f * std::sin(a), 0};
            recipe.denseSamples.insert(recipe.denseSamples.end(), p, p + 3);
        }
        for (int b = 0; b < kBoundTransforms; ++b)
        {
            const float a = 0.5f * (phase + 0.2f * static_cast<float>(f) + 0.1f * static_cast<float>(b));
            const float q[4] = {0, std::sin(a), 0, std::cos(a)};
            recipe.denseSamples.insert(recipe.denseSamples.end(), q, q + 4);
        }
    }
    for (uint32_t attribute = 1; attribute <= 2; ++attribute)
        for (const std::string& path : paths)
        {
            RuntimeClipBinding binding;
            binding.path = CrcFinish(CrcUpdate(CrcInit(), path.data(), path.size()));
            binding.attribute = attribute;
            recipe.bindings.push_back(binding);
        }
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*clip, BuildRuntimeClipBytes(recipe));
    clip->CheckConsistency();
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    return clip;
}

// One state on one machine; layer 0 plays clip 0, layer 1 (a synchronised layer) clip 1 at half weight.
AnimatorController* NewController(AnimationClip* first, AnimationClip* second)
{
    using namespace kinemo;
    memory::ChainedAllocator chain(1 << 14);
    BlendTreeConstant* trees[2] = {CreateSingleClipBlendTree(0, chain), CreateSingleClipBlendTree(1, chain)};
    StateConstant* state = CreateStateConstant(nullptr, 0, 1.0f, false, false, 0, trees, 2, 1, 1, 0, true, chain);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 2, chain);
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, chain), CreateLayerConstant(0, 1, chain)};
    layers[0]->m_DefaultWeight = 1;
    layers[1]->m_DefaultWeight = 0.5f;
    layers[1]->m_Binding = 2;
    ControllerConstant* constant = CreateControllerConstant(2, layers, 1, &machine, nullptr, nullptr, chain);
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    controller->SetAsset(constant, PathHashTable{{1, "Move"}, {0, "Base"}, {2, "Upper"}},
                         {PPtr<AnimationClip>(first), PPtr<AnimationClip>(second)});
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    return controller;
}

struct Crowd
{
    std::vector<Animator*> animators;

    Crowd()
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.registerClasses = [&]
        {
            RegisterSceneClasses();
            RegisterManagerClasses();
            RegisterTransformClasses();
            InstallTransformHierarchyServices();
            NORVO_REGISTER_CLASS(TimeManager);
            RegisterAnimationClasses(0);
        };
        StartEngineHost(hostOptions);
        AnimatorController* controller = NewController(NewClip(0), NewClip(1.5f));
        for (int a = 0; a < kAnimatorCount; ++a)
        {
            Transform* root = NewTransform("character", nullptr);
            std::vector<Transform*> bones;
            for (int b = 0; b < kBoundTransforms; ++b)
                bones.push_back(
                    NewTransform("bone" + std::to_string(b), b == 0 ? root : bones[static_cast<size_t>((b - 1) / 2)]));
            auto* animator =
                static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            animator->SetRuntimeAnimatorController(controller);
            root->GetGameObject()->AddComponentInternal(animator);
            animator->AwakeFromLoad(kDefaultAwakeFromLoad);
            animator->SetSpeed(0.5f + 0.005f * static_cast<float>(a));
            animators.push_back(animator);
        }
        // A benchmark of animators that animate nothing would flatter them: check the bones move.
        Transform* bone = static_cast<Transform*>(animators.back()->GetGameObject()->GetTransform())->GetChild(0);
        const Vector3f before = bone->GetLocalPosition();
        PlayFrame(animators.data(), 0.1f);
        if (!animators.back()->IsInitialized() || bone->GetLocalPosition().y == before.y)
            std::printf("warning: the animators do not move their bones\n");
    }
};

Crowd& GetCrowd()
{
    static Crowd crowd;
    return crowd;
}

// Workers 0: no scheduler, every pass serial on this thread.
void BM_AnimatorFrame(benchmark::State& run)
{
    Crowd& crowd = GetCrowd();
    const int workers = static_cast<int>(run.range(0));
    if (workers > 0)
        CreateJobScheduler(workers);
    for (auto _ : run)
        PlayFrame(crowd.animators.data(), kDeltaTime);
    if (workers > 0)
        DestroyJobScheduler();
    benchmark::DoNotOptimize(crowd.animators.back()->GetDeltaPosition());
    run.SetItemsProcessed(run.iterations() * kAnimatorCount);
}
BENCHMARK(BM_AnimatorFrame)->ArgName("workers")->Arg(0)->Arg(1)->Arg(3)->UseRealTime();

const int kFramesPerBlock = 20;
double g_InTurnRatio = 0;

const int kDefaultWorkers = -1; // the global scheduler as the engine sizes it

// Seconds of one block of frames on the scheduler there is (serial without one), its first frame untimed.
double TimeBlock(Crowd& crowd)
{
    const int workers = GetJobScheduler() ? GetJobScheduler()->GetWorkerCount() : 0;
    PlayFrame(crowd.animators.data(), kDeltaTime);
    // Untimed: the workers too must move the bones (and announce it), or their side would be flattered.
    Transform* bone = static_cast<Transform*>(crowd.animators.back()->GetGameObject()->GetTransform())->GetChild(0);
    const Vector3f before = bone->GetLocalPosition();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerBlock; ++f)
        PlayFrame(crowd.animators.data(), kDeltaTime);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (bone->GetLocalPosition().y == before.y || bone->GetPendingChangeMask() != 0)
        std::printf("warning: with %d workers the animators do not move and announce their bones\n", workers);
    return taken.count();
}

// One item of the reference: private data and a chain of dependent arithmetic over it.
struct alignas(64) WorkItem
{
    float data[64];
};
int g_WorkRounds = 1;

int32_t WorkItemJob(void* item)
{
    float* data = static_cast<WorkItem*>(item)->data;
    for (int r = 0; r < g_WorkRounds; ++r)
        for (int i = 0; i < 64; ++i)
            data[i] = data[i] * 0.999f + 0.001f;
    return 0;
}

struct WorkList
{
    std::vector<WorkItem> items = std::vector<WorkItem>(kAnimatorCount);
    std::vector<Animator*> list; // the wave takes animator pointers; its job casts them back
    WorkList()
    {
        for (WorkItem& item : items)
        {
            std::fill(std::begin(item.data), std::end(item.data), 1.0f);
            list.push_back(reinterpret_cast<Animator*>(&item));
        }
    }
    void Frame()
    {
        RunAnimatorJobWave(list, &WorkItemJob);
        RunAnimatorJobWave(list, &WorkItemJob);
    }
};

double TimeWorkBlock(WorkList& work)
{
    work.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerBlock; ++f)
        work.Frame();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return taken.count();
}

// A copy of this process, forked before the bench starts a scheduler (so it has none: every pass runs on
// its one thread), that runs a block of serial frames of its own copy of the crowd, or of the reference's
// work, each time it is asked, and sleeps on its pipe in between. The serial sides run in these, so that
// the scheduler the bench keeps beside them never has to stop for them.
class SerialProcess
{
  public:
    enum Block : char
    {
        kAnimators = 'a',
        kWork = 'w',
    };

    SerialProcess(Crowd& crowd, WorkList* work)
    {
        int toChild[2];
        int fromChild[2];
        if (GetJobScheduler() || pipe(toChild) != 0)
            return;
        if (pipe(fromChild) != 0)
        {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        std::fflush(stdout);
        m_Pid = fork();
        if (m_Pid == 0)
        {
            close(toChild[1]);
            close(fromChild[0]);
            char block = 0;
            while (read(toChild[0], &block, 1) == 1 && (block == kAnimators || (block == kWork && work)))
            {
                const double taken = block == kAnimators ? TimeBlock(crowd) : TimeWorkBlock(*work);
                std::fflush(stdout);
                if (write(fromChild[1], &taken, sizeof taken) != sizeof taken)
                    break;
            }
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        if (m_Pid < 0)
        {
            close(toChild[1]);
            close(fromChild[0]);
            return;
        }
        m_ToChild = toChild[1];
        m_FromChild = fromChild[0];
    }
    ~SerialProcess()
    {
        if (m_Pid <= 0)
            return;
        // Any other byte ends it (the copies forked after this one hold its pipe's ends too, so closing
        // them would not).
        const char quit = 'q';
        (void)!write(m_ToChild, &quit, 1);
        close(m_ToChild);
        close(m_FromChild);
        int status = 0;
        waitpid(m_Pid, &status, 0);
    }
    SerialProcess(const SerialProcess&) = delete;
    SerialProcess& operator=(const SerialProcess&) = delete;

    bool Running() const { return m_Pid > 0; }
    bool Start(Block block) { return Running() && write(m_ToChild, &block, 1) == 1; }
    // Seconds of the block started last; 0 when it failed.
    double Finish()
    {
        double taken = 0;
        return Running() && read(m_FromChild, &taken, sizeof taken) == sizeof taken ? taken : 0;
    }
    double Run(Block block) { return Start(block) ? Finish() : 0; }

  private:
    pid_t m_Pid = -1;
    int m_ToChild = -1;
    int m_FromChild = -1;
};

// The engine starts its scheduler once and keeps it; between frames its workers sleep. A measurement
// keeps one the same way for all its blocks, and lets the workers fall asleep again (they look for work
// for a short while after a wave) before any side's block starts.
class KeptScheduler
{
  public:
    explicit KeptScheduler(int workers)
    {
        if (workers == kDefaultWorkers)
            CreateJobScheduler();
        else
            CreateJobScheduler(workers);
    }
    ~KeptScheduler() { DestroyJobScheduler(); }
    KeptScheduler(const KeptScheduler&) = delete;
    KeptScheduler& operator=(const KeptScheduler&) = delete;

    int Workers() const { return GetJobScheduler()->GetWorkerCount(); }
    void LetWorkersSleep() const
    {
        const JobScheduler* scheduler = GetJobScheduler();
        const auto start = std::chrono::steady_clock::now();
        while (scheduler->GetSleepingWorkerCount() < scheduler->GetWorkerCount() &&
               std::chrono::steady_clock::now() - start < std::chrono::milliseconds(100))
            usleep(20);
    }
};

// The serial copy's blocks of the given kind and `scheduledBlock`'s in turn, the order swapped every
// iteration, the workers let fall asleep before each: the median of the pairs' ratios, with the sums of
// both sides' seconds; 0 (the run skipped) when the serial copy failed.
template <typename ScheduledBlock>
double BlocksInTurn(benchmark::State& run, SerialProcess& serialProcess, SerialProcess::Block block,
                    const KeptScheduler& scheduler, ScheduledBlock scheduledBlock, double& serialTime,
                    double& scheduledTime)
{
    std::vector<double> ratios;
    serialTime = 0;
    scheduledTime = 0;
    bool serialFirst = true;
    for (auto _ : run)
    {
        double serial = 0;
        double scheduled = 0;
        for (int side = 0; side < 2; ++side)
        {
            scheduler.LetWorkersSleep();
            if ((side == 0) == serialFirst)
                serial = serialProcess.Run(block);
            else
                scheduled = scheduledBlock();
        }
        if (serial <= 0)
        {
            run.SkipWithError("the serial copy of the process failed");
            return 0;
        }
        serialTime += serial;
        scheduledTime += scheduled;
        ratios.push_back(scheduled / serial);
        serialFirst = !serialFirst;
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

// Serial and scheduler blocks in turn (the order swapped every iteration), with a scheduler of the given
// workers: the figure is the median of the pairs' ratios (a burst of load from the shared machine lands in
// one pair, not in the figure), the sum of blocks beside it. The serial blocks run in a copy of the process
// forked before the scheduler is started; both are kept for the whole measurement. Returns the figure (0
// when the serial copy failed) and the scheduler's worker count in `startedWorkers`.
double SchedulerBlocksInTurn(benchmark::State& run, int workers, int& startedWorkers)
{
    Crowd& crowd = GetCrowd();
    SerialProcess serialProcess(crowd, nullptr);
    if (!serialProcess.Running())
    {
        run.SkipWithError("the serial copy of the process could not start");
        return 0;
    }
    const KeptScheduler scheduler(workers);
    startedWorkers = scheduler.Workers();
    double serialTime = 0;
    double workersTime = 0;
    const double ratio = BlocksInTurn(
        run, serialProcess, SerialProcess::kAnimators, scheduler, [&crowd] { return TimeBlock(crowd); }, serialTime,
        workersTime);
    if (ratio <= 0)
        return 0;
    run.counters["ratio"] = ratio;
    run.counters["sum_ratio"] = serialTime > 0 ? workersTime / serialTime : 0;
    run.counters["serial_us_per_frame"] = 1e6 * serialTime / (double(run.iterations()) * kFramesPerBlock);
    run.SetItemsProcessed(run.iterations() * kFramesPerBlock * kAnimatorCount);
    return ratio;
}

// Serial and two-core (one worker beside the main thread) blocks in turn.
void BM_AnimatorFrameInTurn(benchmark::State& run)
{
    int workers = 0;
    g_InTurnRatio = SchedulerBlocksInTurn(run, 1, workers);
}
BENCHMARK(BM_AnimatorFrameInTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

const int kHeldCores = 4;

// Holds this thread (and the workers it starts, which inherit it) to the first four cores it may use,
// for its lifetime; `held` is false, and nothing changed, with fewer cores than that.
struct FourCores
{
    cpu_set_t original;
    bool held = false;

    FourCores()
    {
        if (sched_getaffinity(0, sizeof(original), &original) != 0 || CPU_COUNT(&original) < kHeldCores)
            return;
        cpu_set_t four;
        CPU_ZERO(&four);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < kHeldCores; ++cpu)
            if (CPU_ISSET(cpu, &original))
            {
                CPU_SET(cpu, &four);
                ++taken;
            }
        held = sched_setaffinity(0, sizeof(four), &four) == 0;
    }
    ~FourCores()
    {
        if (held)
            sched_setaffinity(0, sizeof(original), &original);
    }
};

double g_FourCoreRatio = 0;
int g_FourCoreWorkers = 0;

// The process held to four cores (both sides alike, the serial copy forked after), the scheduler started
// as the engine starts it, so sized from those four: serial and scheduler blocks in turn, as above.
void BM_AnimatorFrameOnFourCoresInTurn(benchmark::State& run)
{
    const FourCores cores;
    if (!cores.held)
    {
        run.SkipWithError("fewer than four usable cores");
        return;
    }
    g_FourCoreRatio = SchedulerBlocksInTurn(run, kDefaultWorkers, g_FourCoreWorkers);
    run.counters["workers"] = g_FourCoreWorkers;
}
BENCHMARK(BM_AnimatorFrameOnFourCoresInTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// The reference's blocks in turn with the given workers against serial: the median of the pairs' ratios.
double ReferenceRatio(benchmark::State& run, int workers)
{
    Crowd& crowd = GetCrowd();
    WorkList work;
    // Rounds for a serial frame as long as the animators': the best of a few blocks of each.
    double animatorFrame = 1e9;
    for (int i = 0; i < 5; ++i)
        animatorFrame = std::min(animatorFrame, TimeBlock(crowd) / kFramesPerBlock);
    for (g_WorkRounds = 1;; g_WorkRounds *= 2)
    {
        double workFrame = 1e9;
        for (int i = 0; i < 3; ++i)
            workFrame = std::min(workFrame, TimeWorkBlock(work) / kFramesPerBlock);
        if (workFrame >= animatorFrame || g_WorkRounds >= (1 << 20))
        {
            g_WorkRounds = std::max(1, static_cast<int>(g_WorkRounds * animatorFrame / workFrame));
            break;
        }
    }
    // Sized, the serial copy takes the rounds with it.
    SerialProcess serialProcess(crowd, &work);
    if (!serialProcess.Running())
    {
        run.SkipWithError("the serial copy of the process could not start");
        return 0;
    }
    const KeptScheduler scheduler(workers);
    double serialTime = 0;
    double wavesTime = 0;
    const double ratio = BlocksInTurn(
        run, serialProcess, SerialProcess::kWork, scheduler, [&work] { return TimeWorkBlock(work); }, serialTime,
        wavesTime);
    if (ratio <= 0)
        return 0;
    run.counters["ratio"] = ratio;
    run.counters["serial_us_per_frame"] = 1e6 * serialTime / (double(run.iterations()) * kFramesPerBlock);
    run.counters["waves_us_per_frame"] = 1e6 * wavesTime / (double(run.iterations()) * kFramesPerBlock);
    run.SetItemsProcessed(run.iterations() * kFramesPerBlock * kAnimatorCount);
    return ratio;
}

double g_ReferenceRatio = 0;
double g_FourCoreReferenceRatio = 0;

void BM_ReferenceWavesInTurn(benchmark::State& run)
{
    g_ReferenceRatio = ReferenceRatio(run, 1);
}
BENCHMARK(BM_ReferenceWavesInTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same, held to four cores with the scheduler the engine sizes for them: the four-core ratio's floor.
void BM_ReferenceWavesOnFourCoresInTurn(benchmark::State& run)
{
    const FourCores cores;
    if (!cores.held)
    {
        run.SkipWithError("fewer than four usable cores");
        return;
    }
    g_FourCoreReferenceRatio = ReferenceRatio(run, kDefaultWorkers);
}
BENCHMARK(BM_ReferenceWavesOnFourCoresInTurn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Seconds the slowest of the copies takes for a block of serial frames, all started at once; each
// animates its own copy of the crowd, so they share no data and wait for nothing. 0 when one failed.
double TimeSerialBlocksAtOnce(const std::vector<std::unique_ptr<SerialProcess>>& copies)
{
    bool started = true;
    for (const std::unique_ptr<SerialProcess>& copy : copies)
        started = copy->Start(SerialProcess::kAnimators) && started;
    double slowest = 0;
    bool failed = !started;
    for (const std::unique_ptr<SerialProcess>& copy : copies)
    {
        const double taken = copy->Finish();
        failed = failed || taken <= 0;
        slowest = std::max(slowest, taken);
    }
    return failed ? 0 : slowest;
}

double g_FourCopiesRatio = 0;
double g_FourCopiesWorkersRatio = 0;
double g_OverFourCopies = 0;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The animators' own floor on four cores: four copies of the serial frame at once (four processes, the
// same work and data each, nothing shared) against one, in turn. Four copies doing a block each in time
// T4 is the work of one block on four cores in T4 / 4 at best; the floor is that over the serial block.
// The scheduler's block runs in the same turns (the three sides' order rotated every iteration), so that
// the animators' time over the floor's compares the two under the same load: each iteration gives the
// scheduler's block over a quarter of the copies' block, and the figure is the median of those. The
// copies, like the serial side's process and the scheduler's workers, are started once for the whole
// measurement and sleep between their blocks.
void BM_FourSerialCopiesOnFourCoresInTurn(benchmark::State& run)
{
    Crowd& crowd = GetCrowd();
    const FourCores cores;
    if (!cores.held)
    {
        run.SkipWithError("fewer than four usable cores");
        return;
    }
    SerialProcess serialProcess(crowd, nullptr);
    std::vector<std::unique_ptr<SerialProcess>> copyProcesses;
    bool started = serialProcess.Running();
    for (int c = 0; c < kHeldCores; ++c)
    {
        copyProcesses.push_back(std::make_unique<SerialProcess>(crowd, nullptr));
        started = started && copyProcesses.back()->Running();
    }
    if (!started)
    {
        run.SkipWithError("the copies of the process could not start");
        return;
    }
    const KeptScheduler scheduler(kDefaultWorkers);
    std::vector<double> floors;
    std::vector<double> ratios;
    std::vector<double> overFloor;
    int turn = 0;
    for (auto _ : run)
    {
        double serial = 0;
        double workers = 0;
        double copies = 0;
        for (int side = 0; side < 3; ++side)
        {
            scheduler.LetWorkersSleep();
            switch ((side + turn) % 3)
            {
            case 0:
                serial = serialProcess.Run(SerialProcess::kAnimators);
                break;
            case 1:
                workers = TimeBlock(crowd);
                break;
            default:
                copies = TimeSerialBlocksAtOnce(copyProcesses);
                break;
            }
        }
        if (serial <= 0 || copies <= 0)
        {
            run.SkipWithError("the copies of the process could not run");
            return;
        }
        floors.push_back(copies / kHeldCores / serial);
        ratios.push_back(workers / serial);
        overFloor.push_back(workers / (copies / kHeldCores));
        ++turn;
    }
    g_FourCopiesRatio = Median(floors);
    g_FourCopiesWorkersRatio = Median(ratios);
    g_OverFourCopies = Median(overFloor);
    run.counters["ratio"] = g_FourCopiesRatio;
    run.counters["workers_ratio"] = g_FourCopiesWorkersRatio;
    run.counters["workers_over_floor"] = g_OverFourCopies;
    run.SetItemsProcessed(run.iterations() * kFramesPerBlock * kAnimatorCount);
}
BENCHMARK(BM_FourSerialCopiesOnFourCoresInTurn)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double serial = reporter.Rate("BM_AnimatorFrame/workers:0/real_time");
    const double twoCores = reporter.Rate("BM_AnimatorFrame/workers:1/real_time");
    const double fourCores = reporter.Rate("BM_AnimatorFrame/workers:3/real_time");
    if (serial > 0)
        std::printf("200 animators, serial frame per animator: %.2f us (goal at most 20)\n", 1e6 / serial);
    if (serial > 0 && twoCores > 0)
        std::printf("200 animators, workers on two cores vs serial, one side after the other: time ratio %.3f\n",
                    serial / twoCores);
    if (g_InTurnRatio > 0)
        std::printf("200 animators, workers on two cores vs serial, in turn: time ratio %.3f (goal at most 0.6)\n",
                    g_InTurnRatio);
    if (g_ReferenceRatio > 0)
        std::printf("reference: private work of the same serial frame in the same waves, two cores vs serial, in "
                    "turn: time ratio %.3f (what the machine allows now)\n",
                    g_ReferenceRatio);
    if (g_FourCoreRatio > 0)
        std::printf("200 animators held to four cores, the scheduler as the engine sizes it (%d workers) vs serial, "
                    "in turn: time ratio %.3f (goal at most 0.4)\n",
                    g_FourCoreWorkers, g_FourCoreRatio);
    if (g_FourCoreReferenceRatio > 0)
        std::printf("reference: the same private work held to four cores, the scheduler as the engine sizes it vs "
                    "serial, in turn: time ratio %.3f (what the machine allows now)\n",
                    g_FourCoreReferenceRatio);
    if (g_FourCopiesRatio > 0)
        std::printf("floor: four copies of the serial frame at once held to four cores (four processes, nothing "
                    "shared), a quarter of their time vs one serial frame, in turn: time ratio %.3f\n",
                    g_FourCopiesRatio);
    if (g_OverFourCopies > 0)
        std::printf("200 animators held to four cores, the scheduler as the engine sizes it, over that floor in the "
                    "same turns: time ratio %.3f (goal at most 1.2; vs serial in those turns %.3f)\n",
                    g_OverFourCopies, g_FourCopiesWorkersRatio);
    if (serial > 0 && fourCores > 0)
        std::printf("200 animators, workers on four cores vs serial: time ratio %.3f\n", serial / fourCores);
    benchmark::Shutdown();
    return 0;
}
