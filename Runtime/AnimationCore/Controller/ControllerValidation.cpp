/*
 * Walks a controller constant from its state machines through states, transitions and blend trees
 * down to the 2D child tables, then checks the layers and the parameter slots. Each level checks
 * counts and pointers before it descends, and hands down a text path so that a message can name
 * the exact record. The first failed check logs through Fail, and its false then travels up
 * without a second message. Order matters: the layer checks dereference state machines that the
 * first loop has proved present, and the leaf counts use trees that have already been checked.
 */
#include "Runtime/AnimationCore/Controller/ControllerValidation.h"

#include <string>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace kinemo
{
namespace
{
// Always answers false, so a check can log and leave in one statement.
bool Fail(const std::string& fault)
{
    NORVO_ERROR("Animator controller data is invalid: " + fault);
    return false;
}

// Makes one step of the path, such as "state 2". Callers join the steps with commas, so a bad
// destination reads "state machine 0, state 2, transition 1 leads to state 9 of 4". The strings
// are built for valid records too, not just for a failure.
std::string Where(const char* record, uint32_t index)
{
    return std::string(record) + " " + std::to_string(index);
}

// Simple directional blending needs only a matching child count, while the freeform types also
// need their per-child and per-pair tables. With 3 children that means 3 magnitudes, 3 neighbour
// lists and 9 entries in each pair table.
bool ValidateBlend2dData(const Blend2dDataConstant& data, uint32_t children, uint32_t type, const std::string& where)
{
    if (data.m_ChildCount != children)
        return Fail(where + " has 2D data for " + std::to_string(data.m_ChildCount) + " of its " +
                    std::to_string(children) + " children");
    if (type == kSimpleDirectional2D)
        return true;
    if (data.m_ChildMagnitudeCount != children || data.m_ChildNeighborListCount != children ||
        data.m_ChildPairVectorCount != children * children || data.m_ChildPairAvgMagInvCount != children * children)
        return Fail(where + " has incomplete freeform tables");
    for (uint32_t c = 0; c < children; ++c)
    {
        // Neighbours are positions among this node's children, not node indexes of the tree, so
        // with 3 children 0 to 2 pass and 3 fails.
        const MotionNeighborList& list = data.m_ChildNeighborListArray[c];
        for (uint32_t k = 0; k < list.m_NeighborCount; ++k)
            if (list.m_NeighborArray[k] >= children)
                return Fail(where + " names neighbour " + std::to_string(list.m_NeighborArray[k]) + " of " +
                            std::to_string(children) + " children");
    }
    return true;
}

// An empty tree passes because there is nothing to loop over. A leaf is accepted as soon as it is
// recognised, without a look at its blend data.
bool ValidateBlendTree(const BlendTreeConstant& tree, const std::string& where)
{
    for (uint32_t i = 0; i < tree.m_NodeCount; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        std::string nodeWhere = where + ", " + Where("node", i);
        if (!node)
            return Fail(nodeWhere + " is missing");
        if (node->IsLeaf())
            continue;
        for (uint32_t c = 0; c < node->m_ChildCount; ++c)
        {
            uint32_t child = node->m_ChildIndices[c];
            // A child must come after its parent in the array, so links only run forward and a
            // walk down the tree has to end. In a tree of 5 nodes, node 2 may name 3 or 4; naming
            // 1 or 2 could form a loop, and 5 is past the end.
            if (child <= i || child >= tree.m_NodeCount)
                return Fail(nodeWhere + " names child node " + std::to_string(child) + " of " +
                            std::to_string(tree.m_NodeCount));
        }
        // A node that is no leaf but has no children has nothing to blend, so its type and data
        // are not examined.
        if (node->m_ChildCount == 0)
            continue;
        // Below this test every type except kSimple1D is handled as 2D, so an unknown one must be
        // stopped first.
        if (node->m_BlendType > kFreeformCartesian2D)
            return Fail(nodeWhere + " has the unknown blend type " + std::to_string(node->m_BlendType));
        if (node->m_BlendType == kSimple1D)
        {
            const Blend1dDataConstant* data = node->m_Blend1dData.Get();
            if (!data || data->m_ChildCount != node->m_ChildCount)
                return Fail(nodeWhere + " has no threshold for every child");
            continue;
        }
        const Blend2dDataConstant* data = node->m_Blend2dData.Get();
        if (!data)
            return Fail(nodeWhere + " has no 2D data");
        if (!ValidateBlend2dData(*data, node->m_ChildCount, node->m_BlendType, nodeWhere))
            return false;
    }
    return true;
}

// Serves both a state's own transitions and the any-state ones. Either kind leads to a state of
// the same machine, so stateCount is that machine's count. A transition without conditions passes.
bool ValidateTransition(const TransitionConstant* transition, uint32_t stateCount, const std::string& where)
{
    if (!transition)
        return Fail(where + " is missing");
    if (transition->m_DestinationState >= stateCount)
        return Fail(where + " leads to state " + std::to_string(transition->m_DestinationState) + " of " +
                    std::to_string(stateCount));
    for (uint32_t c = 0; c < transition->m_ConditionConstantCount; ++c)
        if (!transition->m_ConditionConstantArray[c].Get())
            return Fail(where + ", " + Where("condition", c) + " is missing");
    return true;
}

bool ValidateState(const StateConstant& state, const StateMachineConstant& machine, const std::string& where)
{
    for (uint32_t t = 0; t < state.m_TransitionConstantCount; ++t)
        if (!ValidateTransition(state.m_TransitionConstantArray[t].Get(), machine.m_StateConstantCount,
                                where + ", " + Where("transition", t)))
            return false;
    // Layers choose a motion set within the machine's count, while the arrays read below are sized
    // per state. If the two counts differed, a layer could select a motion set that this state
    // does not have.
    if (state.m_MotionSetCount != machine.m_MotionSetCount)
        return Fail(where + " has " + std::to_string(state.m_MotionSetCount) +
                    " motion sets where its state machine has " + std::to_string(machine.m_MotionSetCount));
    // All trees are checked before one is looked up by motion set, because the leaf count below
    // dereferences the tree pointer without a test.
    for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
    {
        const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get();
        if (!tree)
            return Fail(where + ", " + Where("blend tree", t) + " is missing");
        if (!ValidateBlendTree(*tree, where + ", " + Where("blend tree", t)))
            return false;
    }
    for (uint32_t m = 0; m < state.m_MotionSetCount; ++m)
    {
        int32_t index = state.m_BlendTreeConstantIndexArray[m];
        uint32_t leaves = 0;
        // An index of -1 means the motion set has no tree in this state; leaves then stays 0, so
        // its clip list must be empty as well. Other negative values are rejected before the cast
        // can turn them into large unsigned numbers.
        if (index != -1)
        {
            if (index < 0 || static_cast<uint32_t>(index) >= state.m_BlendTreeCount)
                return Fail(where + " names blend tree " + std::to_string(index) + " of " +
                            std::to_string(state.m_BlendTreeCount));
            leaves = CountBlendTreeLeaves(*state.m_BlendTreeConstantArray[index].Get());
        }
        // There must be exactly one clip entry per leaf: for a tree of 4 leaves, a list of 3 fails
        // and so does a list of 5.
        if (state.m_LeafInfoArray[m].m_Count != leaves)
            return Fail(where + " lists " + std::to_string(state.m_LeafInfoArray[m].m_Count) + " clips for the " +
                        std::to_string(leaves) + " leaves of motion set " + std::to_string(m));
    }
    return true;
}

bool ValidateStateMachine(const StateMachineConstant& machine, const std::string& where)
{
    // This also rejects a machine without states, since a default state of 0 is not below a count
    // of 0.
    if (machine.m_DefaultState >= machine.m_StateConstantCount)
        return Fail(where + " starts in state " + std::to_string(machine.m_DefaultState) + " of " +
                    std::to_string(machine.m_StateConstantCount));
    for (uint32_t t = 0; t < machine.m_AnyStateTransitionConstantCount; ++t)
        if (!ValidateTransition(machine.m_AnyStateTransitionConstantArray[t].Get(), machine.m_StateConstantCount,
                                where + ", " + Where("any-state transition", t)))
            return false;
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant* state = machine.m_StateConstantArray[s].Get();
        std::string stateWhere = where + ", " + Where("state", s);
        if (!state)
            return Fail(stateWhere + " is missing");
        if (!ValidateState(*state, machine, stateWhere))
            return false;
    }
    return true;
}

// Every entry's slot must exist in the defaults' array of its kind.
bool ValidateValues(const ValueArrayConstant* values, const ValueArray* defaults)
{
    if (!values || !defaults)
        return Fail("the parameter layout or its default values are missing");
    for (uint32_t i = 0; i < values->m_Count; ++i)
    {
        const ValueConstant& entry = values->m_ValueArray[i];
        uint32_t available;
        switch (entry.m_Type)
        {
        // Bools and triggers share one array, so both are held against the bool count.
        case kBoolValue:
        case kTriggerValue:
            available = defaults->m_BoolCount;
            break;
        case kIntValue:
            available = defaults->m_IntCount;
            break;
        case kFloatValue:
            available = defaults->m_FloatCount;
            break;
        case kPositionValue:
            available = defaults->m_PositionCount;
            break;
        case kQuaternionValue:
            available = defaults->m_QuaternionCount;
            break;
        case kScaleValue:
            available = defaults->m_ScaleCount;
            break;
        // Kinds without a case have no count here to compare with and are passed over, which also
        // keeps available from being read before it is set.
        default:
            continue;
        }
        // Slots count from 0 within their own kind: with 3 floats, float slot 3 fails even if
        // there are 10 bools.
        if (entry.m_Index >= available)
            return Fail(Where("parameter", i) + " uses slot " + std::to_string(entry.m_Index) + " of " +
                        std::to_string(available));
    }
    return true;
}
} // namespace

// A controller with no state machines or layers can still pass, but it needs a parameter layout
// and default values even then.
bool ValidateControllerConstant(const ControllerConstant& controller)
{
    for (uint32_t m = 0; m < controller.m_StateMachineCount; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        if (!machine)
            return Fail(Where("state machine", m) + " is missing");
        if (!ValidateStateMachine(*machine, Where("state machine", m)))
            return false;
    }
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (!layer)
            return Fail(Where("layer", l) + " is missing");
        // The marker has to be recognised before the value is treated as an index. Such a layer
        // plays nothing, so its motion set index is not checked either.
        if (layer->m_StateMachineIndex == kNoStateMachine)
            continue;
        if (layer->m_StateMachineIndex >= controller.m_StateMachineCount)
            return Fail(Where("layer", l) + " plays state machine " + std::to_string(layer->m_StateMachineIndex) +
                        " of " + std::to_string(controller.m_StateMachineCount));
        // No null test is needed here: the first loop has already returned if a machine was
        // missing, and the index was checked just above.
        const StateMachineConstant* machine = controller.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        // Together with the equal counts that ValidateState demands, this ensures that the layer's
        // motion set exists in every state of its machine.
        if (layer->m_StateMachineMotionSetIndex >= machine->m_MotionSetCount)
            return Fail(Where("layer", l) + " plays motion set " + std::to_string(layer->m_StateMachineMotionSetIndex) +
                        " of " + std::to_string(machine->m_MotionSetCount));
    }
    return ValidateValues(controller.m_Values.Get(), controller.m_DefaultValues.Get());
}
} // namespace kinemo
