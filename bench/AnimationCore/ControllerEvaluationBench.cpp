// One evaluation of a controller on an avatar, as an animator runs it every frame, on one core:
// - generic: two layers (the second synchronised at weight 0.5), a 1D tree of three 60-curve clips
//   blending two at a time, transitions on exit time, 60 float values (goal: at most 8 us);
// - humanoid: a 1D tree of three muscle clips with root and feet goals, retargeted onto the skeleton with
//   foot IK, the IK pass and the skeleton pose (goal: at most 25 us).
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/LayerEvaluation.h"
#include "Runtime/AnimationCore/Human/Human.h"
#include "Runtime/AnimationCore/Human/HumanPoseOps.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "bench/Support/RateReporter.h"

namespace
{
using namespace kinemo;

// Builds clips, blend trees, a two-state controller and an avatar as in-memory constants, then
// times repeated evaluations of them. The constants live in an allocator owned by the benchmark
// function, and an Evaluator adds the memory, workspace and output that change from frame to
// frame. Each evaluation runs the state machines and then the layers; the humanoid path goes on to
// root motion, human pose, IK and the closing step, all over the same records. Both benchmarks
// evaluate once before timing to check that the expected clips were sampled.
const uint32_t kSpeedID = 0x5EED;
const uint32_t kValueCount = 60;
const float kDeltaTime = 1.0f / 60.0f;

// A one-second dense clip at 30 fps; curve c follows its own slow wave.
ClipMuscleConstant* MakeDenseClip(uint32_t curves, float phase, const std::vector<float>& offsets,
                                  memory::Allocator& allocator)
{
    // Both ends count: 31 frames at 30 fps span 30 intervals, exactly one second.
    const int32_t frames = 31;
    Clip* clip = AllocateBlob<Clip>(allocator);
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = frames;
    dense.m_CurveCount = curves;
    dense.m_SampleRate = 30;
    dense.m_SampleArraySize = curves * frames;
    float* samples = AllocateBlobArray<float>(allocator, dense.m_SampleArraySize);
    // Samples lie frame by frame, so with 60 curves, frame 2 of curve 5 is at 2 * 60 + 5 = 125.
    // The offsets may be shorter than the curve list, or empty; curves past their end swing around
    // zero.
    for (int32_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < curves; ++c)
            samples[f * curves + c] =
                (c < offsets.size() ? offsets[c] : 0.0f) + 0.2f * std::sin(phase + 0.3f * c + 0.2f * f);
    dense.m_SampleArray.Set(samples);
    ClipMuscleConstant* constant = AllocateBlob<ClipMuscleConstant>(allocator);
    constant->m_Clip.Set(clip);
    // The count and the array have to agree: one delta entry for each curve.
    constant->m_ValueArrayDeltaCount = curves;
    constant->m_ValueArrayDelta.Set(AllocateBlobArray<ValueDelta>(allocator, curves));
    constant->m_LoopTime = true;
    return constant;
}

// Node 0 blends and nodes 1 to 3 are its leaves, playing the clips firstClip to firstClip + 2.
// Child indices are positions in this node array, hence the i + 1.
BlendTreeConstant* MakeTree(uint32_t firstClip, memory::Allocator& allocator)
{
    BlendTreeNodeConstant* nodes[4];
    nodes[0] = CreateBlendTreeNodeConstant(3, allocator);
    nodes[0]->m_BlendEventID = kSpeedID;
    // The default parameter of 0.5 lies midway between the first two thresholds, so the third leaf
    // gets no weight.
    float thresholds[3] = {0, 1, 2};
    for (uint32_t i = 0; i < 3; ++i)
    {
        nodes[i + 1] = CreateBlendTreeLeafConstant(firstClip + i, allocator);
        nodes[i + 1]->m_Duration = 1;
        nodes[0]->m_ChildIndices[i] = i + 1;
    }
    nodes[0]->m_Blend1dData.Set(CreateBlend1dDataConstant(thresholds, 3, allocator));
    return CreateBlendTreeConstant(nodes, 4, allocator);
}

// Two states that hand over to each other at exit time 0.9 in a quarter of their length. Motion set 0 of
// state 0 is the 1D tree; every other list is one clip.
ControllerConstant* MakeController(uint32_t layerCount, memory::Allocator& allocator)
{
    // One motion set per layer: the layers share a single state machine, and each picks its own
    // clips from the current state.
    const uint32_t motionSets = layerCount;
    TransitionConstant* transitions[2];
    // State s leads to state 1 - s, so 0 goes to 1 and 1 back to 0. The controller keeps changing
    // state for as long as it is evaluated, and the timing includes frames inside transitions.
    for (uint32_t s = 0; s < 2; ++s)
    {
        ConditionConstant* exit = CreateConditionConstant(5, 0, 0, 0.9f, allocator);
        transitions[s] = CreateTransitionConstant(&exit, 1, 1 - s, allocator);
        // A fraction of the state's length: for a one-second state it is 0.25 s, about 15
        // evaluations at 1/60 s.
        transitions[s]->m_TransitionDuration = 0.25f;
    }
    // The second entry of each pair belongs to the second layer. With one layer the count passed
    // on is 1, which leaves clips 1 to 4 in use; with two layers 11 and 12 join them. Those are
    // the four and six clips the benchmarks supply.
    BlendTreeConstant* first[2] = {MakeTree(1, allocator), CreateSingleClipBlendTree(11, allocator)};
    BlendTreeConstant* second[2] = {CreateSingleClipBlendTree(4, allocator), CreateSingleClipBlendTree(12, allocator)};
    StateConstant* states[2] = {
        CreateStateConstant(&transitions[0], 1, 1, true, false, 0, first, motionSets, 1, 1, 0, true, allocator),
        CreateStateConstant(&transitions[1], 1, 1, true, false, 0, second, motionSets, 2, 2, 0, true, allocator)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, motionSets, allocator);
    // Both layers refer to machine 0 and differ in motion set, 0 and 1. Both are built even for a
    // one-layer controller, which is given a layer count of 1.
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, allocator), CreateLayerConstant(0, 1, allocator)};
    layers[0]->m_DefaultWeight = 1;
    layers[1]->m_DefaultWeight = 0.5f;
    SetFullHumanPoseMask(layers[0]->m_BodyMask);
    SetFullHumanPoseMask(layers[1]->m_BodyMask);
    ValueArrayConstant* parameters = CreateValueArrayConstant(kFloatValue, 1, allocator);
    // The same ID as the tree's blend event, which is what ties the tree to this parameter.
    parameters->m_ValueArray[0].m_ID = kSpeedID;
    ValueArray* defaults = CreateValueArray(*parameters, allocator);
    defaults->m_FloatValues[0] = 0.5f; // the first two leaves half each
    return CreateControllerConstant(layerCount, layers, 1, &machine, parameters, defaults, allocator);
}

// Everything one animator owns, over the given constants; clip k of the set is `clips[k]`, binding generic
// float i to curve i for the first `bound[k]` values.
struct Evaluator
{
    // Declared first, so it is destroyed last, after the members that point into it.
    memory::ChainedAllocator chain{1 << 20};
    ControllerConstant* controller;
    AvatarConstant* avatar;
    AnimationSet* set;
    AnimationSetMemory* setMemory;
    ValueArray* defaults;
    ControllerBindings bindings;
    // The bindings keep a pointer to this array, so an Evaluator has to stay where it was
    // constructed.
    uint8_t rootMotionLayers[2] = {1, 1};
    AvatarInput* input;
    AvatarMemory* memory;
    AvatarWorkspace* workspace;
    AvatarOutput* output;
    ControllerMemory* controllerMemory;

    // `bound` needs an entry for each clip, and `values` may be 0, as in the humanoid run. The
    // controller and avatar are only borrowed and must outlive this object. The animation set is
    // filled first, because the memories, workspace and output below are created from it.
    Evaluator(ControllerConstant* controllerConstant, AvatarConstant* avatarConstant,
              const std::vector<ClipMuscleConstant*>& clips, const std::vector<uint32_t>& bound, uint32_t values)
        : controller(controllerConstant), avatar(avatarConstant)
    {
        set = CreateAnimationSet(*controller, static_cast<uint32_t>(clips.size()), chain);
        set->m_GenericValues = CreateValueArrayConstant(kFloatValue, values, chain);
        // Consecutive IDs keep the values distinct: 60 values get 1000 to 1059.
        for (uint32_t i = 0; i < values; ++i)
            set->m_GenericValues->m_ValueArray[i].m_ID = 1000 + i;
        set->m_IntegerRemapStride = 4;
        for (uint32_t c = 0; c < clips.size(); ++c)
        {
            AnimationSetClip& entry = set->m_Clips[c];
            entry.m_Constant = clips[c];
            entry.m_ClipIndex = static_cast<int32_t>(c);
            entry.m_CurveCount = static_cast<uint32_t>(GetClipCurveCount(*clips[c]));
            entry.m_FloatIndex = AllocateBlobArray<int16_t>(chain, values);
            // -1 marks a value the clip does not drive. With bound[c] = 30 and 60 values, values 0
            // to 29 read curves 0 to 29 and values 30 to 59 hold -1.
            for (uint32_t i = 0; i < values; ++i)
                entry.m_FloatIndex[i] = static_cast<int16_t>(i < bound[c] ? i : -1);
        }
        // Each layer gets a mask over the generic values set to 1, so no layer is kept from any of
        // them.
        for (uint32_t l = 0; l < set->m_LayerCount; ++l)
        {
            set->m_LayerMasks[l] = CreateValueArrayMask(*set->m_GenericValues, chain);
            SetValueArrayMask(*set->m_LayerMasks[l], 1);
        }
        setMemory = CreateAnimationSetMemory(*set, false, chain);
        defaults = CreateValueArray(*set->m_GenericValues, chain);
        bindings.m_DynamicValuesConstant = set->m_GenericValues;
        bindings.m_DynamicValuesDefault = defaults;
        bindings.m_RootMotionLayerMask = rootMotionLayers;
        bindings.m_Avatar = avatar;
        bindings.m_Controller = controller;
        bindings.m_AnimationSet = set;

        memory = CreateAvatarMemory(chain);
        input = CreateAvatarInput(chain);
        // Sized by layer count, one entry for each layer.
        input->m_GotoStateInfos = AllocateBlobArray<GotoStateInfo>(chain, controller->m_LayerCount);
        input->m_DeltaTime = kDeltaTime;
        workspace = CreateAvatarWorkspace(*avatar, chain);
        output = CreateAvatarOutput(*avatar, true, chain);
        // Created from the same value list as the defaults and the controller records, so an index
        // means the same value in all of them.
        output->m_Values = CreateValueArray(*set->m_GenericValues, chain);
        controllerMemory = CreateControllerMemory(*controller, *avatar, *set, *set->m_GenericValues, chain);
        workspace->m_ControllerWorkspace =
            CreateControllerWorkspace(*controller, *avatar, *set, *set->m_GenericValues, chain);
        // Linked here as well as kept in a member: the state machine step takes the controller
        // memory directly, while the layer step is handed only the avatar memory.
        memory->m_ControllerMemory.Set(controllerMemory);
        // The generic avatar is created without a human, so the pose has to be tested before it is
        // cleared.
        if (output->m_HumanPose)
        {
            ClearHumanPose(*output->m_HumanPose);
            ClearHumanPose(*output->m_HumanPoseBase);
        }
    }

    // The state machines go first, since they settle which states and clips the layers then have
    // to sample. Both steps share the workspace, and the time step comes from the input, fixed at
    // 1/60 s.
    void EvaluateController()
    {
        EvaluateStateMachines(*avatar, *input, *output, *controllerMemory, *workspace, controller, *set);
        EvaluateLayers(bindings, *input, *output, *memory, *workspace, *setMemory);
    }

    // The order matters, because each stage works on records the earlier ones have filled: the
    // layers supply the motion, the pose comes from it, and IK corrects the pose before the
    // closing step.
    void EvaluateHumanoid()
    {
        EvaluateController();
        EvaluateRootMotion(*avatar, *input, *output, *memory, *workspace);
        EvaluateHumanPose(*avatar, *input, *output, *memory, *workspace, controller);
        EvaluateAvatarIK(*avatar, *input, *output, *memory, *workspace, true);
        EvaluateAvatarEnd(*avatar, *input, *output, *memory, *workspace);
        // Cleared last, so all stages of the first evaluation see the same flag.
        memory->m_FirstEval = false;
    }
};

void BM_GenericControllerEvaluation(benchmark::State& state)
{
    // Declared before the evaluator and so destroyed after it, which keeps the controller, avatar
    // and clips alive while they are in use.
    memory::ChainedAllocator constants(1 << 20);
    ControllerConstant* controller = MakeController(2, constants);
    // No skeleton and no human: this run measures state machines, blending and float values only.
    AvatarConstant* avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), constants);
    std::vector<ClipMuscleConstant*> clips;
    for (uint32_t c = 0; c < 6; ++c)
        clips.push_back(MakeDenseClip(kValueCount, 0.7f * c, {}, constants));
    Evaluator evaluator(controller, avatar, clips, {60, 60, 60, 60, 30, 30}, kValueCount);
    evaluator.EvaluateController();
    // Both layers must sample (two leaves of the tree, one synchronised clip) or the time means nothing.
    if (evaluator.workspace->m_ControllerWorkspace->m_ClipRecordCount != 3)
        state.SkipWithError("the controller does not sample its clips");
    // If the check above skipped the run, the library does not enter this loop, and no misleading
    // time is reported.
    for (auto _ : state)
    {
        evaluator.EvaluateController();
        benchmark::DoNotOptimize(evaluator.output->m_Values->m_FloatValues.Get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenericControllerEvaluation);

// Upright, arms out along x; node b + 1 plays bone b.
const float kBody[kHumanBoneCount][3] = {
    {0, 1, 0},          {-0.1f, 0.95f, 0},     {0.1f, 0.95f, 0},     {-0.1f, 0.5f, 0},  {0.1f, 0.5f, 0},
    {-0.1f, 0.1f, 0},   {0.1f, 0.1f, 0},       {0, 1.1f, 0},         {0, 1.3f, 0},      {0, 1.5f, 0},
    {0, 1.6f, 0},       {-0.05f, 1.45f, 0},    {0.05f, 1.45f, 0},    {-0.2f, 1.45f, 0}, {0.2f, 1.45f, 0},
    {-0.45f, 1.45f, 0}, {0.45f, 1.45f, 0},     {-0.7f, 1.45f, 0},    {0.7f, 1.45f, 0},  {-0.1f, 0, 0.1f},
    {0.1f, 0, 0.1f},    {-0.03f, 1.65f, 0.1f}, {0.03f, 1.65f, 0.1f}, {0, 1.55f, 0.05f}};
// Indices are bones, with -1 for the top one. Adding 1 turns them into nodes, so the top bone
// hangs below the extra node 0, and bone 19 (parent 5) becomes node 20 below node 6. A parent
// comes before its children throughout.
const int kBodyParent[kHumanBoneCount] = {-1, 0,  0,  1,  2,  3,  4,  0, 7, 8,  9,  8,
                                          8,  11, 12, 13, 14, 15, 16, 5, 6, 10, 10, 10};

// The table gives positions in the space of the whole body, so the setup pose is global. The human
// and its colliders are built from it, and only then is it converted to the local reference pose
// the avatar keeps.
AvatarConstant* MakeHumanoid(memory::Allocator& allocator)
{
    Skeleton* skeleton = CreateSkeleton(kHumanBoneCount + 1, kHumanBoneCount + 1, allocator);
    SkeletonPose* setup = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPose* reference = CreateSkeletonPose(*skeleton, allocator);
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        skeleton->m_ID[i] = 100 + i;
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        skeleton->m_Node[b + 1].m_ParentId = kBodyParent[b] + 1;
        skeleton->m_Node[b + 1].m_AxesId = b + 1;
        setup->m_X[b + 1].t = float4(kBody[b][0], kBody[b][1], kBody[b][2], 0);
    }
    Human* human = BuildHuman(skeleton, reference, 0, kHumanBoneCount, allocator);
    // Filled before the masses, axes and colliders below are worked out, as they depend on which
    // bones exist.
    for (int b = 0; b < kHumanBoneCount; ++b)
        human->m_HumanBoneIndex[b] = b + 1;
    FoldMissingBoneMasses(*human);
    InitHumanFromPose(*human, *setup);
    BuildHumanColliders(*human, *setup);
    // Without rotations, node 2 at (-0.1, 0.95, 0) below node 1 at (0, 1, 0) becomes (-0.1, -0.05,
    // 0).
    SkeletonPoseComputeLocal(*skeleton, *setup, *reference);
    return CreateAvatarConstant(skeleton, reference, reference, human, nullptr, -1, xform(), allocator);
}

// Curves: body root (t, q), both feet goals (t, q), then the 52 muscles.
ClipMuscleConstant* MakeHumanClip(float phase, memory::Allocator& allocator)
{
    // 7 for the root, 14 for two feet and 52 muscles make 73 curves.
    const uint32_t curves = 7 + 14 + kHumanMuscleCount;
    std::vector<float> offsets(curves, 0.0f);
    offsets[1] = 1.0f;                             // root height
    offsets[6] = offsets[13] = offsets[20] = 1.0f; // quaternion w
    // Curves 7 and 14 are the x positions of the feet goals, which puts the feet 0.1 to either
    // side of the middle.
    offsets[7] = -0.1f;
    offsets[14] = 0.1f;
    ClipMuscleConstant* clip = MakeDenseClip(curves, phase, offsets, allocator);
    // One pass binds three groups of seven: for i = 3, the root reads curve 3, the first foot
    // curve 10 and the second foot curve 17.
    for (int i = 0; i < 7; ++i)
    {
        clip->m_IndexArray[kRootTSlot + i] = i;
        clip->m_IndexArray[kGoalTSlot + i] = 7 + i;
        clip->m_IndexArray[kGoalTSlot + 7 + i] = 14 + i;
    }
    // Muscles follow the 21 transform curves, so they end at curve 21 + 51 = 72.
    for (int m = 0; m < kHumanMuscleCount; ++m)
        clip->m_IndexArray[kMuscleSlot + m] = 21 + m;
    return clip;
}

void BM_HumanoidEvaluationWithFootIK(benchmark::State& state)
{
    memory::ChainedAllocator constants(1 << 20);
    ControllerConstant* controller = MakeController(1, constants);
    AvatarConstant* avatar = MakeHumanoid(constants);
    std::vector<ClipMuscleConstant*> clips;
    for (uint32_t c = 0; c < 4; ++c)
        clips.push_back(MakeHumanClip(0.9f * c, constants));
    // No generic values are bound here; everything the clips drive goes through the muscle slots.
    Evaluator evaluator(controller, avatar, clips, {0, 0, 0, 0}, 0);
    evaluator.input->m_StabilizeFeet = true;
    // Also gets the first evaluation out of the way, so the timed ones run with the
    // first-evaluation flag cleared.
    evaluator.EvaluateHumanoid();
    // Two records are expected because the parameter 0.5 activates two of the tree's three leaves.
    if (!evaluator.workspace->m_IKOnFeet || evaluator.workspace->m_ControllerWorkspace->m_ClipRecordCount != 2)
        state.SkipWithError("the humanoid does not sample its clips with foot IK");
    for (auto _ : state)
    {
        evaluator.EvaluateHumanoid();
        benchmark::DoNotOptimize(evaluator.output->m_SkeletonPose->m_X.Get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HumanoidEvaluationWithFootIK);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double generic = reporter.RateStartingWith("BM_GenericControllerEvaluation");
    // Guards the divisions. A rate of 200000 per second prints 5.000 us and 0.62 of the goal.
    if (generic > 0)
        std::printf("generic evaluation, 2 layers, 1D tree of 3 clips, 60 values: %.3f us, %.2f of the 8 us goal\n",
                    1e6 / generic, 1e6 / generic / 8.0);
    const double humanoid = reporter.RateStartingWith("BM_HumanoidEvaluationWithFootIK");
    if (humanoid > 0)
        std::printf("humanoid evaluation with foot IK: %.3f us, %.2f of the 25 us goal\n", 1e6 / humanoid,
                    1e6 / humanoid / 25.0);
    benchmark::Shutdown();
    return 0;
}
