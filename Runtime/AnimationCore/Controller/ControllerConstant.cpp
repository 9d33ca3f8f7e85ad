/*
 * Assembles an animator controller blob from the bottom up: conditions go into transitions,
 * transitions and blend trees into states, states into state machines, and those with the layers
 * into the controller. Each Create routine links the records it is given instead of copying them,
 * so they must live as long as the blob. It returns null when its own record cannot be allocated;
 * a linked array that cannot be allocated is left with a count of 0. The controller comes last
 * because building it also writes leaf offsets into the states.
 */
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"

#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"

namespace kinemo
{
namespace
{
// An array of record pointers to the given records; `count` is set to what was allocated.
template <class T>
void LinkRecords(OffsetPtr<BlobRecordPointer<T>>& array, uint32_t& count, T* const* records, uint32_t recordCount,
                 memory::Allocator& allocator)
{
    // On a failed allocation the loop is skipped and the count becomes 0, so readers bounded by
    // the count never follow the null array.
    BlobRecordPointer<T>* pointers = AllocateBlobArray<BlobRecordPointer<T>>(allocator, recordCount);
    for (uint32_t i = 0; pointers && i < recordCount; ++i)
        pointers[i].Set(records[i]);
    array.Set(pointers);
    count = pointers ? recordCount : 0;
}

// One running position over the whole controller: layer by layer, state by state, leaf by leaf. Layers
// that play the same motion set of one state machine overwrite each other's offsets (the later wins).
void AssignLeafIndexOffsets(ControllerConstant& controller)
{
    // Two states with 3 and 2 leaves get offsets 0 and 3, and the next layer starts at 5.
    uint32_t position = 0;
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        // A skipped layer uses up no positions, so the layers after it are numbered as if it were
        // absent.
        if (!layer || layer->m_StateMachineIndex == kNoStateMachine ||
            layer->m_StateMachineIndex >= controller.m_StateMachineCount)
            continue;
        const StateMachineConstant* machine = controller.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        // Synchronised layers share the states of one machine but pick another motion set, so each
        // set gets a range of its own in the clip list.
        const uint32_t motionSet = layer->m_StateMachineMotionSetIndex;
        for (uint32_t s = 0; machine && s < machine->m_StateConstantCount; ++s)
        {
            StateConstant* state = machine->m_StateConstantArray[s].Get();
            if (!state || motionSet >= state->m_MotionSetCount)
                continue;
            LeafInfoConstant& leaves = state->m_LeafInfoArray[motionSet];
            leaves.m_IndexOffset = position;
            // A motion set with no leaves advances nothing, so the next state receives the same
            // offset.
            position += leaves.m_Count;
        }
    }
}
} // namespace

// m_Binding and m_DefaultWeight are not touched here; a layer that is initialised again keeps its
// values for them.
void InitLayerConstant(LayerConstant& layer)
{
    layer.m_StateMachineIndex = kNoStateMachine;
    layer.m_StateMachineMotionSetIndex = 0;
    layer.m_BodyMask = HumanPoseMask();
    layer.m_SkeletonMask.Reset();
    layer.m_LayerBlendingMode = kLayerBlendingOverride;
    layer.m_IKPass = true;
    layer.m_SyncedLayerAffectsTiming = false;
}

ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator)
{
    ControllerConstant* controller = AllocateBlob<ControllerConstant>(allocator);
    if (!controller)
        return nullptr;
    LinkRecords(controller->m_LayerArray, controller->m_LayerCount, layers, layerCount, allocator);
    LinkRecords(controller->m_StateMachineArray, controller->m_StateMachineCount, stateMachines, stateMachineCount,
                allocator);
    controller->m_Values.Set(values);
    controller->m_DefaultValues.Set(defaultValues);
    // Must follow both LinkRecords calls, since it reaches the states through the layer and state
    // machine arrays. It writes into the caller's StateConstant records.
    AssignLeafIndexOffsets(*controller);
    return controller;
}

LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator)
{
    LayerConstant* layer = AllocateBlob<LayerConstant>(allocator);
    if (!layer)
        return nullptr;
    // Has to run before the two indexes are stored, because it resets them to kNoStateMachine and
    // 0.
    InitLayerConstant(*layer);
    layer->m_StateMachineIndex = stateMachineIndex;
    layer->m_StateMachineMotionSetIndex = motionSetIndex;
    return layer;
}

StateMachineConstant* CreateStateMachineConstant(StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, TransitionConstant* const* anyStateTransitions,
                                                 uint32_t anyStateTransitionCount, uint32_t motionSetCount,
                                                 memory::Allocator& allocator)
{
    StateMachineConstant* machine = AllocateBlob<StateMachineConstant>(allocator);
    if (!machine)
        return nullptr;
    LinkRecords(machine->m_StateConstantArray, machine->m_StateConstantCount, states, stateCount, allocator);
    LinkRecords(machine->m_AnyStateTransitionConstantArray, machine->m_AnyStateTransitionConstantCount,
                anyStateTransitions, anyStateTransitionCount, allocator);
    // Stored without a check against stateCount; keeping the index in range is up to the caller.
    machine->m_DefaultState = defaultState;
    machine->m_MotionSetCount = motionSetCount;
    return machine;
}

StateConstant* CreateStateConstant(TransitionConstant* const* transitions, uint32_t transitionCount, float speed,
                                   bool ikOnFeet, bool mirror, float cycleOffset, BlendTreeConstant* const* blendTrees,
                                   uint32_t motionSetCount, uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop,
                                   memory::Allocator& allocator)
{
    StateConstant* state = AllocateBlob<StateConstant>(allocator);
    if (!state)
        return nullptr;
    LinkRecords(state->m_TransitionConstantArray, state->m_TransitionConstantCount, transitions, transitionCount,
                allocator);

    // These two arrays run parallel, one entry per motion set, and share m_MotionSetCount. If
    // either allocation fails, the count is set to 0 for both.
    int32_t* treeIndexes = AllocateBlobArray<int32_t>(allocator, motionSetCount);
    LeafInfoConstant* leafInfos = AllocateBlobArray<LeafInfoConstant>(allocator, motionSetCount);
    uint32_t treeCount = 0;
    for (uint32_t m = 0; treeIndexes && leafInfos && m < motionSetCount; ++m)
    {
        const BlendTreeConstant* tree = blendTrees[m];
        if (!tree)
        {
            // Null trees take no place in the tree array: trees A, null, B give indexes 0, -1, 1
            // and a packed array of A and B.
            treeIndexes[m] = -1;
            continue;
        }
        treeIndexes[m] = static_cast<int32_t>(treeCount++);
        // The leaves are counted first because GetBlendTreeLeafClipIDs is given only a pointer,
        // with no size, so the array must already be large enough.
        uint32_t leafCount = CountBlendTreeLeaves(*tree);
        uint32_t* ids = AllocateBlobArray<uint32_t>(allocator, leafCount);
        if (ids)
            GetBlendTreeLeafClipIDs(*tree, ids);
        leafInfos[m].m_IDArray.Set(ids);
        // m_IndexOffset is not set here. It depends on all the layers and is assigned when the
        // controller is created.
        leafInfos[m].m_Count = ids ? leafCount : 0;
    }
    state->m_BlendTreeConstantIndexArray.Set(treeIndexes);
    state->m_LeafInfoArray.Set(leafInfos);
    state->m_MotionSetCount = treeIndexes && leafInfos ? motionSetCount : 0;

    BlobRecordPointer<BlendTreeConstant>* trees =
        AllocateBlobArray<BlobRecordPointer<BlendTreeConstant>>(allocator, state->m_MotionSetCount ? treeCount : 0);
    // Walks the motion sets in the same order as the loop above, so the t-th tree stored is the
    // one whose index was recorded as t.
    for (uint32_t m = 0, t = 0; trees && m < motionSetCount; ++m)
        if (blendTrees[m])
            trees[t++].Set(blendTrees[m]);
    state->m_BlendTreeConstantArray.Set(trees);
    state->m_BlendTreeCount = trees ? treeCount : 0;

    state->m_NameID = nameID;
    state->m_PathID = pathID;
    state->m_TagID = tagID;
    state->m_Speed = speed;
    state->m_CycleOffset = cycleOffset;
    state->m_IKOnFeet = ikOnFeet;
    state->m_Loop = loop;
    state->m_Mirror = mirror;
    return state;
}

// Takes only the conditions and the destination. The ids, duration, offset and the two flags are
// not set here, so a caller that needs particular values writes them to the returned record.
TransitionConstant* CreateTransitionConstant(ConditionConstant* const* conditions, uint32_t conditionCount,
                                             uint32_t destinationState, memory::Allocator& allocator)
{
    TransitionConstant* transition = AllocateBlob<TransitionConstant>(allocator);
    if (!transition)
        return nullptr;
    LinkRecords(transition->m_ConditionConstantArray, transition->m_ConditionConstantCount, conditions, conditionCount,
                allocator);
    transition->m_DestinationState = destinationState;
    return transition;
}

ConditionConstant* CreateConditionConstant(uint32_t mode, uint32_t eventID, float threshold, float exitTime,
                                           memory::Allocator& allocator)
{
    ConditionConstant* condition = AllocateBlob<ConditionConstant>(allocator);
    if (!condition)
        return nullptr;
    // The arguments are stored as given; neither the mode nor the exit time is checked.
    condition->m_ConditionMode = mode;
    condition->m_EventID = eventID;
    condition->m_EventThreshold = threshold;
    condition->m_ExitTime = exitTime;
    return condition;
}

void RegisterControllerConstantRenames()
{
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    // The rename is tied to the StateConstant type, so the m_ID that TransitionConstant still
    // transfers under that name is a separate field.
    RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
}
} // namespace kinemo
