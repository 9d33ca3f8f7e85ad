/*
 * Checks how controller records are built, numbered, copied and read back from serialized data.
 * CreateControllerConstant gives the animation leaves of each state an index offset, counted
 * through the layers and then through the states of the motion set a layer uses. The offsets are
 * stored per state and motion set, and ExpectOffsets reads them after building, copying and
 * loading alike. The last test writes a controller under older field names and reads it into the
 * current layout with the registered renames in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Controller/ControllerValidation.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Tests/Runtime/AnimationCore/Controller/ControllerFixture.h"
#include "Tests/Runtime/AnimationCore/Support/BlobSerialize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

// Looks only at state machine 0 and its first two states. The motion set chooses which of a
// state's leaf records is read, so two layers that share the machine can have different offsets.
void ExpectOffsets(const ControllerConstant& controller, uint32_t motionSet, uint32_t first, uint32_t second)
{
    const StateMachineConstant& machine = *controller.m_StateMachineArray[0].Get();
    EXPECT_EQ(first, machine.m_StateConstantArray[0].Get()->m_LeafInfoArray[motionSet].m_IndexOffset);
    EXPECT_EQ(second, machine.m_StateConstantArray[1].Get()->m_LeafInfoArray[motionSet].m_IndexOffset);
}

TEST(KinemoControllerConstant, LeavesAreNumberedLayerByLayerStateByState)
{
    ControllerFixture f;
    // In motion set 0 the first state has two leaves and the second has three, so their offsets
    // are 0 and 2 and the next layer begins at 2 + 3 = 5. In motion set 1 the first state has one
    // leaf, which puts the second at 6.
    ExpectOffsets(*f.controller, 0, 0, 2);
    ExpectOffsets(*f.controller, 1, 5, 6);
    const LeafInfoConstant& leaves = f.State(1).m_LeafInfoArray[0];
    ASSERT_EQ(3u, leaves.m_Count);
    EXPECT_EQ(20u, leaves.m_IDArray[0]);
    EXPECT_EQ(22u, leaves.m_IDArray[2]);
    // Motion set 1 of this state uses its blend tree 1. The index is stored because the two
    // numbers differ when a motion set has no tree.
    EXPECT_EQ(1, f.State(1).m_BlendTreeConstantIndexArray[1]);
    EXPECT_TRUE(ValidateControllerConstant(*f.controller));
}

TEST(KinemoControllerConstant, ALayerWithoutAStateMachineTakesNoPlace)
{
    ControllerFixture f;
    // The layer without a state machine comes first, so if it were counted, all offsets behind it
    // would shift. The expected values are the same as for the fixture's two layers alone.
    LayerConstant* layers[3] = {CreateLayerConstant(kNoStateMachine, 0, f.chain), f.controller->m_LayerArray[0].Get(),
                                f.controller->m_LayerArray[1].Get()};
    StateMachineConstant* machine = &f.Machine();
    ControllerConstant* controller = CreateControllerConstant(3, layers, 1, &machine, f.controller->m_Values.Get(),
                                                              f.controller->m_DefaultValues.Get(), f.chain);
    ExpectOffsets(*controller, 0, 0, 2);
    ExpectOffsets(*controller, 1, 5, 6);
}

TEST(KinemoControllerConstant, AMotionSetWithoutATreeHasNoIndexAndNoLeaves)
{
    ControllerFixture f;
    // Only the second motion set has a tree. Trees are stored without gaps, so that tree gets
    // index 0, the empty set gets -1, and the state's tree count is 1 and not 2.
    BlendTreeConstant* trees[2] = {nullptr, MakeLeafRow(40, 2, f.chain)};
    StateConstant* state =
        CreateStateConstant(nullptr, 0, -1.0f, false, true, 0.25f, trees, 2, 1, 2, 3, false, f.chain);
    EXPECT_EQ(-1, state->m_BlendTreeConstantIndexArray[0]);
    EXPECT_EQ(0, state->m_BlendTreeConstantIndexArray[1]);
    EXPECT_EQ(0u, state->m_LeafInfoArray[0].m_Count);
    EXPECT_TRUE(state->m_LeafInfoArray[0].m_IDArray.IsNull());
    EXPECT_EQ(1u, state->m_BlendTreeCount);
    EXPECT_EQ(-1.0f, state->m_Speed);
    EXPECT_TRUE(state->m_Mirror);
    EXPECT_FALSE(state->m_IKOnFeet);

    // The layer uses motion set 0, the one without a tree. Numbering must cope with a leaf record
    // whose id array is null, and the offset is still set, to 0.
    LayerConstant* layer = CreateLayerConstant(0, 0, f.chain);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 2, f.chain);
    ControllerConstant* controller = CreateControllerConstant(1, &layer, 1, &machine, f.controller->m_Values.Get(),
                                                              f.controller->m_DefaultValues.Get(), f.chain);
    EXPECT_EQ(
        0u, controller->m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get()->m_LeafInfoArray[0].m_IndexOffset);
}

TEST(KinemoControllerConstant, DefaultsOfTheRecords)
{
    memory::ChainedAllocator chain(4096);
    LayerConstant* layer = CreateLayerConstant(2, 1, chain);
    EXPECT_EQ(2u, layer->m_StateMachineIndex);
    EXPECT_EQ(1u, layer->m_StateMachineMotionSetIndex);
    EXPECT_TRUE(layer->m_IKPass);
    EXPECT_FALSE(layer->m_SyncedLayerAffectsTiming);
    EXPECT_EQ(int32_t(kLayerBlendingOverride), layer->m_LayerBlendingMode);
    TransitionConstant* transition = CreateTransitionConstant(nullptr, 0, 3, chain);
    EXPECT_TRUE(transition->m_Atomic);
    EXPECT_FALSE(transition->m_CanTransitionToSelf);
    EXPECT_EQ(1u, ConditionConstant().m_ConditionMode);
    BlendTreeNodeConstant node;
    // The clip id is set to another value first, so the check proves that
    // InitBlendTreeNodeConstant overwrites the field and does not rely on how the node was
    // constructed.
    node.m_ClipID = 4;
    InitBlendTreeNodeConstant(node);
    EXPECT_EQ(kNoBlendTreeClip, node.m_ClipID);
    EXPECT_EQ(0.0f, node.m_Duration);
}

TEST(KinemoControllerConstant, ACopiedOrReloadedControllerReadsTheSame)
{
    ControllerFixture f;
    memory::KinemoAllocator heap(kMemAnimation);
    size_t size = 0;
    // CopyBlob also reports the size of the copy, which is used below to reserve space for the
    // reloaded controller.
    ControllerConstant* copy = CopyBlob(*f.controller, heap, size);
    ASSERT_NE(nullptr, copy);
    ExpectOffsets(*copy, 1, 5, 6);
    EXPECT_TRUE(ValidateControllerConstant(*copy));

    // The bytes must be written before the copy is released. From then on the loaded controller
    // can draw only on the buffer and its own allocator, not on memory of the copy.
    std::vector<uint8_t> bytes = WriteBlobToBuffer(*copy);
    heap.Deallocate(copy);
    memory::ChainedAllocator owner(4096);
    owner.Reserve(static_cast<uint32_t>(size));
    ControllerConstant* loaded = AllocateBlob<ControllerConstant>(owner);
    LogCapture log;
    ASSERT_TRUE(ReadBlobFromBuffer(*loaded, bytes, &owner));
    // Reading must succeed without any logged message, as a warning could hide behind a true
    // result.
    EXPECT_EQ(0u, log.Count()) << log.All();
    EXPECT_TRUE(ValidateControllerConstant(*loaded));
    ExpectOffsets(*loaded, 0, 0, 2);
    // Follows the loaded pointers from the controller down to a single condition, so a nested
    // array that was not restored is found here.
    const StateConstant& state0 = *loaded->m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get();
    EXPECT_EQ(1u, state0.m_TransitionConstantArray[0].Get()->m_DestinationState);
    EXPECT_EQ(0.5f, state0.m_TransitionConstantArray[0].Get()->m_ConditionConstantArray[0].Get()->m_EventThreshold);
    EXPECT_EQ(kFixtureSpeedID, loaded->m_Values->m_ValueArray[0].m_ID);
    EXPECT_EQ(1u, loaded->m_DefaultValues->m_FloatCount);
}

// The older layout's field names, in the same order.
struct OldNamedController
{
    // The wrapper holds a controller of the current layout and only transfers it under other
    // names. Both layouts therefore use the same fields in memory.
    ControllerConstant current;

    // The same type name as the current record, because renames are looked up by type name and
    // field name together.
    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Each count comes before its array, since the array's transfer takes the count as an
        // argument. Only the two layer fields differ in name from the current layout.
        TransferBlobCount(transfer, current.m_LayerCount, "m_HumanLayerCount");
        TransferBlobArray(transfer, current.m_LayerArray, current.m_LayerCount, "m_HumanLayerArray");
        TransferBlobCount(transfer, current.m_StateMachineCount, "m_StateMachineCount");
        TransferBlobArray(transfer, current.m_StateMachineArray, current.m_StateMachineCount, "m_StateMachineArray");
        TransferOffsetPtr(transfer, current.m_Values, "m_Values");
        TransferOffsetPtr(transfer, current.m_DefaultValues, "m_DefaultValues");
    }
};

TEST(KinemoControllerConstant, DataWrittenUnderTheOldLayerNamesReadsIntoTheLayerArray)
{
    // The renames must be registered before the lookups below, which otherwise have nothing to
    // find.
    RegisterControllerConstantRenames();
    const FieldRenameSet* renames = FindFieldRenames("ControllerConstant", "m_LayerArray");
    ASSERT_NE(nullptr, renames);
    EXPECT_EQ(1u, renames->count("m_HumanLayerArray"));
    ASSERT_NE(nullptr, FindFieldRenames("StateConstant", "m_PathID"));
    EXPECT_EQ(1u, FindFieldRenames("StateConstant", "m_PathID")->count("m_ID"));

    // Every field whose name differs between the two layouts is one the registry renames.
    OldNamedController old;
    TypeTree oldTree, newTree;
    BuildBlobTypeTree(old, oldTree);
    BuildBlobTypeTree(old.current, newTree);
    // The loop below advances both lists together but tests only the old one for its end. Equal
    // sizes keep the second iterator within its list.
    ASSERT_EQ(oldTree.m_Children.size(), newTree.m_Children.size());
    for (auto o = oldTree.m_Children.begin(), n = newTree.m_Children.begin(); o != oldTree.m_Children.end(); ++o, ++n)
        if (o->m_Name != n->m_Name)
        {
            // The lookup goes from the current name to the set of older names. A field renamed in
            // the layout but not registered fails here and is named in the message.
            const FieldRenameSet* names = FindFieldRenames("ControllerConstant", n->m_Name.c_str());
            ASSERT_NE(nullptr, names) << n->m_Name;
            EXPECT_EQ(1u, names->count(o->m_Name.c_str())) << o->m_Name;
        }

    ControllerFixture f;
    // The old record points at the fixture's own layers, machines and values and does not copy
    // them, so the fixture must stay alive until the buffer is written.
    old.current.m_LayerCount = f.controller->m_LayerCount;
    old.current.m_LayerArray.Set(f.controller->m_LayerArray.Get());
    old.current.m_StateMachineCount = f.controller->m_StateMachineCount;
    old.current.m_StateMachineArray.Set(f.controller->m_StateMachineArray.Get());
    old.current.m_Values.Set(f.controller->m_Values.Get());
    old.current.m_DefaultValues.Set(f.controller->m_DefaultValues.Get());
    std::vector<uint8_t> bytes = WriteBlobToBuffer(old);
    memory::ChainedAllocator owner(8192);
    ControllerConstant loaded;
    ASSERT_TRUE(ReadBlobFromBuffer(loaded, bytes, &owner));
    ASSERT_EQ(2u, loaded.m_LayerCount);
    // The second layer uses motion set 1. Reading that value through the new array shows that the
    // layer data was loaded, and not just the count.
    EXPECT_EQ(1u, loaded.m_LayerArray[1].Get()->m_StateMachineMotionSetIndex);
}
} // namespace
