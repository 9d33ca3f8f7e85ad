/*
 * Builds small animator controllers in memory, without a data file, and hands them to managed
 * tests as wrapped objects. The three factory calls differ only in the clips and base-layer state
 * names they pass to one shared builder, which assembles states, then state machines, layers and
 * parameters, and gives the result to a new controller. A further call lists the animator binding
 * names. Scripts reach these functions through the internal calls registered at the end.
 */
#include "Tests/Managed/EngineHost/TestAnimator.h"

#include <string>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Animator/Bindings/AnimatorBindings.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// CRC of the text's bytes, without a terminating zero. State, path, layer and parameter ids all
// come from here, so a lookup by name finds them only if it uses the same CRC.
uint32_t Hash(const std::string& text)
{
    return CrcFinish(CrcUpdate(CrcInit(), text.data(), text.size()));
}

ScriptingObject* MakeControllerOf(const AnimationClipVector& clips, const std::string& firstBase = "Idle",
                                  const std::string& secondBase = "Walk")
{
    using namespace kinemo;
    // A local allocator: everything built in it must be handed over through SetAsset before this
    // function returns.
    memory::ChainedAllocator chain(1 << 14);
    const char* layerNames[3] = {"Base Layer", "Upper", "Arms"};
    // Holds bare pointers into the two name arguments, which must therefore outlive the loop. The
    // second and third layers repeat their state names, so "Attack" has one name hash but two path
    // hashes, "Upper.Attack" and "Arms.Attack".
    const char* stateNames[3][2] = {{firstBase.c_str(), secondBase.c_str()}, {"Attack", "Block"}, {"Attack", "Block"}};
    PathHashTable tos;
    StateMachineConstant* machines[3];
    LayerConstant* layers[3];
    BlendTreeConstant* none = nullptr;
    for (uint32_t l = 0; l < 3; ++l)
    {
        StateConstant* states[2];
        for (uint32_t s = 0; s < 2; ++s)
        {
            const std::string path = std::string(layerNames[l]) + "." + stateNames[l][s];
            // The single blend tree entry is null, so no state refers to a clip, even when clips
            // are passed in.
            states[s] = CreateStateConstant(nullptr, 0, 1.0f, true, false, 0, &none, 1, Hash(stateNames[l][s]),
                                            Hash(path), 0, true, chain);
            // Maps the hash back to its text. Equal base names would give both states the same
            // path and share one entry.
            tos[Hash(path)] = path;
        }
        machines[l] = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, chain);
        layers[l] = CreateLayerConstant(l, 0, chain);
        // Only the base layer starts with weight; the other two start at 0.
        layers[l]->m_DefaultWeight = l == 0 ? 1.0f : 0.0f;
        layers[l]->m_Binding = Hash(layerNames[l]);
        tos[Hash(layerNames[l])] = layerNames[l];
    }
    const char* parameterNames[4] = {"Speed", "Jump", "Grounded", "Count"};
    // Parallel to parameterNames: Speed is a float, Jump a trigger, Grounded a bool, Count an int.
    uint32_t kinds[4] = {kFloatValue, kTriggerValue, kBoolValue, kIntValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 4, chain);
    // The layout was created from kinds alone, so the ids are filled in here.
    for (uint32_t i = 0; i < 4; ++i)
        parameters->m_ValueArray[i].m_ID = Hash(parameterNames[i]);
    ValueArray* defaults = CreateValueArray(*parameters, chain);
    ControllerConstant* constant = CreateControllerConstant(3, layers, 3, machines, parameters, defaults, chain);
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    controller->SetName("TestController");
    controller->SetAsset(constant, tos, clips);
    // Runs after SetAsset, so the controller wakes with its constant and clips in place.
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    return Scripting::GetOrCreateManagedWrapper(controller);
}

ScriptingObject* MakeController()
{
    return MakeControllerOf({});
}

ScriptingObject* MakeControllerWithClips(ScriptingArray* clips)
{
    AnimationClipVector list;
    ScriptingObject** elements = ScriptingArrayData<ScriptingObject*>(clips);
    // Keeps the array's order and any duplicates.
    for (int i = 0; i < ScriptingArrayLength(clips); ++i)
        list.push_back(PPtr<AnimationClip>(ScriptingObjectToObject<AnimationClip>(elements[i])));
    return MakeControllerOf(list);
}

ScriptingObject* MakeControllerWithBaseStates(ScriptingString* first, ScriptingString* second)
{
    // The converted strings are temporaries that live until the call returns, as long as the
    // builder needs their characters.
    return MakeControllerOf({}, Scripting::ManagedStringToStdString(first),
                            Scripting::ManagedStringToStdString(second));
}

ScriptingArray* BindingNames()
{
    const std::vector<const char*> names = GetAnimatorBindingNames();
    return StringVectorToScriptingStringArray(std::vector<std::string>(names.begin(), names.end()));
}
} // namespace

void RegisterTestAnimatorInternalCalls()
{
    // The casts drop the function types, so each managed declaration must match its native
    // signature by hand.
    Scripting::RegisterInternalCall("NorvoTests.AnimatorHost::MakeController",
                                    reinterpret_cast<const void*>(&MakeController));
    Scripting::RegisterInternalCall("NorvoTests.AnimatorHost::MakeControllerWithClips",
                                    reinterpret_cast<const void*>(&MakeControllerWithClips));
    Scripting::RegisterInternalCall("NorvoTests.AnimatorHost::MakeControllerWithBaseStates",
                                    reinterpret_cast<const void*>(&MakeControllerWithBaseStates));
    Scripting::RegisterInternalCall("NorvoTests.AnimatorHost::BindingNames",
                                    reinterpret_cast<const void*>(&BindingNames));
}
