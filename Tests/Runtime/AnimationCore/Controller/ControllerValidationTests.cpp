#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/AnimationCore/Controller/ControllerValidation.h"
#include "Tests/Runtime/AnimationCore/Controller/ControllerFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

struct BrokenCase
{
    const char* fault;
    std::function<void(ControllerFixture&)> breakIt;
    const char* message;
};

BlendTreeNodeConstant& RootOf(ControllerFixture& f, uint32_t state)
{
    return const_cast<BlendTreeNodeConstant&>(f.State(state).m_BlendTreeConstantArray[0].Get()->Node(0));
}

const BrokenCase kBrokenCases[] = {
    {"transition destination",
     [](ControllerFixture& f) { f.State(0).m_TransitionConstantArray[0].Get()->m_DestinationState = 2; },
     "leads to state 2 of 2"},
    {"default state", [](ControllerFixture& f) { f.Machine().m_DefaultState = 5; }, "starts in state 5 of 2"},
    {"layer state machine", [](ControllerFixture& f) { f.controller->m_LayerArray[1].Get()->m_StateMachineIndex = 1; },
     "plays state machine 1 of 1"},
    {"layer motion set",
     [](ControllerFixture& f) { f.controller->m_LayerArray[1].Get()->m_StateMachineMotionSetIndex = 2; },
     "plays motion set 2 of 2"},
    {"blend tree index", [](ControllerFixture& f) { f.State(1).m_BlendTreeConstantIndexArray[1] = 2; },
     "names blend tree 2 of 2"},
    {"child index", [](ControllerFixture& f) { RootOf(f, 0).m_ChildIndices[1] = 9; }, "names child node 9 of 3"},
    {"child pointing up", [](ControllerFixture& f) { RootOf(f, 0).m_ChildIndices[0] = 0; }, "names child node 0 of 3"},
    {"thresholds", [](ControllerFixture& f) { RootOf(f, 1).m_Blend1dData->m_ChildCount = 2; },
     "has no threshold for every child"},
    {"leaf ids", [](ControllerFixture& f) { f.State(0).m_LeafInfoArray[0].m_Count = 1; },
     "lists 1 clips for the 2 leaves"},
    {"parameter slot", [](ControllerFixture& f) { f.controller->m_Values->m_ValueArray[0].m_Index = 1; },
     "parameter 0 uses slot 1 of 1"},
    {"missing layer", [](ControllerFixture& f) { f.controller->m_LayerArray[0].Set(nullptr); }, "layer 0 is missing"},
    {"missing values", [](ControllerFixture& f) { f.controller->m_DefaultValues.Reset(); },
     "default values are missing"},
};

class KinemoControllerValidation : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(KinemoControllerValidation, RefusesIndicesOutsideTheArrays)
{
    ControllerFixture f;
    GetParam().breakIt(f);
    LogCapture log;
    EXPECT_FALSE(ValidateControllerConstant(*f.controller));
    EXPECT_TRUE(log.Contains(GetParam().message)) << log.All();
    EXPECT_EQ(1u, log.Count());
}

INSTANTIATE_TEST_SUITE_P(Faults, KinemoControllerValidation, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info)
                         {
                             std::string name = info.param.fault;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(KinemoControllerValidationNeighbours, RefusesANeighbourOutsideTheChildren)
{
    ControllerFixture f;
    BlendTreeNodeConstant& root = RootOf(f, 1);
    const float2 positions[] = {{0, 0}, {1, 0}, {0, 1}};
    Blend2dDataConstant* data = CreateBlend2dDataConstant(positions, 3, f.chain);
    uint32_t* neighbours = AllocateBlobArray<uint32_t>(f.chain, 1);
    neighbours[0] = 3;
    data->m_ChildNeighborListArray[2].m_NeighborArray.Set(neighbours);
    data->m_ChildNeighborListArray[2].m_NeighborCount = 1;
    root.m_Blend2dData.Set(data);
    root.m_BlendType = kFreeformCartesian2D;
    LogCapture log;
    EXPECT_FALSE(ValidateControllerConstant(*f.controller));
    EXPECT_TRUE(log.Contains("names neighbour 3 of 3 children")) << log.All();
    neighbours[0] = 1;
    EXPECT_TRUE(ValidateControllerConstant(*f.controller));
}
} // namespace
