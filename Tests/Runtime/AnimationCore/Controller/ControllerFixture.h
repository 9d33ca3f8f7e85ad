#pragma once
// A controller built with the Create* routines: two layers sharing one state machine (the second plays
// motion set 1), two states. Motion set 0 has a 1D tree of 2 leaves in state 0 and 3 leaves in state 1;
// motion set 1 has single-clip trees. State 0 goes to state 1 when the float parameter kFixtureSpeedID
// passes 0.5. Everything lives in the fixture's chain.
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"

const uint32_t kFixtureSpeedID = 0xABCD;

inline kinemo::BlendTreeConstant* MakeLeafRow(uint32_t firstClip, uint32_t leaves, kinemo::memory::Allocator& allocator)
{
    using namespace kinemo;
    BlendTreeNodeConstant* nodes[8];
    nodes[0] = CreateBlendTreeNodeConstant(leaves, allocator);
    nodes[0]->m_BlendEventID = kFixtureSpeedID;
    float thresholds[8];
    for (uint32_t i = 0; i < leaves; ++i)
    {
        thresholds[i] = static_cast<float>(i);
        nodes[i + 1] = CreateBlendTreeLeafConstant(firstClip + i, allocator);
        nodes[0]->m_ChildIndices[i] = i + 1;
    }
    nodes[0]->m_Blend1dData.Set(CreateBlend1dDataConstant(thresholds, leaves, allocator));
    return CreateBlendTreeConstant(nodes, leaves + 1, allocator);
}

struct ControllerFixture
{
    kinemo::memory::ChainedAllocator chain{16384};
    kinemo::ControllerConstant* controller = nullptr;

    ControllerFixture()
    {
        using namespace kinemo;
        ConditionConstant* condition = CreateConditionConstant(3, kFixtureSpeedID, 0.5f, 0, chain);
        TransitionConstant* transition = CreateTransitionConstant(&condition, 1, 1, chain);
        BlendTreeConstant* state0Trees[2] = {MakeLeafRow(10, 2, chain), CreateSingleClipBlendTree(30, chain)};
        BlendTreeConstant* state1Trees[2] = {MakeLeafRow(20, 3, chain), CreateSingleClipBlendTree(31, chain)};
        StateConstant* states[2] = {
            CreateStateConstant(&transition, 1, 1.0f, true, false, 0, state0Trees, 2, 1000, 2000, 0, true, chain),
            CreateStateConstant(nullptr, 0, 1.0f, true, false, 0, state1Trees, 2, 1001, 2001, 0, false, chain)};
        StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, chain);
        LayerConstant* layers[2] = {CreateLayerConstant(0, 0, chain), CreateLayerConstant(0, 1, chain)};
        ValueArrayConstant* values = CreateValueArrayConstant(kFloatValue, 1, chain);
        values->m_ValueArray[0].m_ID = kFixtureSpeedID;
        controller = CreateControllerConstant(2, layers, 1, &machine, values, CreateValueArray(*values, chain), chain);
    }

    kinemo::StateMachineConstant& Machine() const { return *controller->m_StateMachineArray[0].Get(); }
    kinemo::StateConstant& State(uint32_t i) const { return *Machine().m_StateConstantArray[i].Get(); }
};
