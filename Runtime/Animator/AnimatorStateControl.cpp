// Layers and states as scripts steer them: layer weights and names, jumps and cross-fades to a state,
// and what each layer plays. A jump is only requested here; the layer's state machine carries it out at
// the next evaluation.
#include <cmath>
#include <limits>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// Does no range check, so a caller has to prove the index first, through ValidateLayerIndex or by
// looping below m_LayerCount.
const kinemo::LayerConstant& Layer(const kinemo::ControllerConstant& controller, int layer)
{
    return *controller.m_LayerArray[layer].Get();
}

// A non-zero index means the layer reads its clips from another motion set of its state machine.
// GotoState takes jumps only on layers with motion set 0.
bool IsSynchronized(const kinemo::LayerConstant& layer)
{
    return layer.m_StateMachineMotionSetIndex != 0;
}
} // namespace

// The gate for the per-layer calls below. An uninitialised animator and a layer without a state
// machine fail silently; only an index out of range logs an error.
bool Animator::ValidateLayerIndex(int layer) const
{
    if (!IsInitialized())
        return false;
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    if (layer < 0 || static_cast<uint32_t>(layer) >= controller.m_LayerCount)
    {
        NORVO_ERROR("Invalid Layer Index");
        return false;
    }
    return Layer(controller, layer).m_StateMachineIndex != kinemo::kNoStateMachine;
}

// A non-null result also proves that the layer's machine index is within the controller's array,
// which is why the query methods below index m_StateMachineArray without testing it again.
const kinemo::StateMachineMemory* Animator::LayerStateMachineMemory(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return nullptr;
    const kinemo::ControllerMemory& memory = *m_EvaluationSet.m_AvatarMemory->m_ControllerMemory;
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    const uint32_t machine = Layer(controller, layer).m_StateMachineIndex;
    if (machine >= memory.m_StateMachineCount || machine >= controller.m_StateMachineCount)
        return nullptr;
    return memory.m_StateMachineMemory[machine].Get();
}

std::string Animator::GetLayerName(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return std::string();
    RuntimeAnimatorController* controller = m_Controller;
    return controller ? controller->StringFromID(Layer(*m_EvaluationSet.m_ControllerConstant, layer).m_Binding)
                      : std::string();
}

// When validation fails, layer 0 still reports full weight and any other index reports 0. Before
// initialisation, for example, layer 0 gives 1 and layer 2 gives 0.
float Animator::GetLayerWeight(int layer) const
{
    if (!ValidateLayerIndex(layer))
        return layer == 0 ? 1.0f : 0.0f;
    return m_EvaluationSet.m_AvatarMemory->m_ControllerMemory->m_LayerWeights[layer];
}

// The weight is stored as given, without clamping. It lives in the avatar memory, so a playback
// seek replaces it with the recorded one.
void Animator::SetLayerWeight(int layer, float weight)
{
    if (ValidateLayerIndex(layer))
        m_EvaluationSet.m_AvatarMemory->m_ControllerMemory->m_LayerWeights[layer] = weight;
}

// Each layer has one request slot, so a second call before the next evaluation overwrites the
// first. Every early return leaves the slot and the machine's flag as they were.
void Animator::GotoState(int layer, uint32_t stateID, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    if (!IsInitialized())
        return;
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    // Layer -1 asks for a search by state ID. ID 0 is not searched for and goes straight to layer
    // 0.
    if (layer == -1)
    {
        if (stateID == 0)
            layer = 0;
        // The loop ends as soon as layer is no longer -1, so if layers 1 and 3 both hold the
        // state, layer 1 gets the jump.
        for (uint32_t l = 0; l < controller.m_LayerCount && layer == -1; ++l)
        {
            // Layers that the checks after the search would reject are passed over here, so that a
            // later usable layer can still match.
            const kinemo::LayerConstant& candidate = Layer(controller, static_cast<int>(l));
            if (IsSynchronized(candidate) || candidate.m_StateMachineIndex == kinemo::kNoStateMachine ||
                candidate.m_StateMachineIndex >= controller.m_StateMachineCount)
                continue;
            const kinemo::StateMachineConstant& machine =
                *controller.m_StateMachineArray[candidate.m_StateMachineIndex].Get();
            if (kinemo::FindStateIndex(machine, stateID) != -1)
                layer = static_cast<int>(l);
        }
        // After a failed search layer is still -1, so ValidateLayerIndex below logs its own error
        // as well and ends the call.
        if (layer == -1)
            NORVO_ERROR("Animator.GotoState: State could not be found");
    }
    if (!ValidateLayerIndex(layer))
        return;
    const kinemo::LayerConstant& target = Layer(controller, layer);
    const uint32_t machine = target.m_StateMachineIndex;
    const kinemo::ControllerMemory& memory = *m_EvaluationSet.m_AvatarMemory->m_ControllerMemory;
    if (machine >= controller.m_StateMachineCount || machine >= memory.m_StateMachineCount)
    {
        NORVO_ERROR("Animator.GotoState: Cannot find statemachine");
        return;
    }
    if (IsSynchronized(target))
    {
        NORVO_ERROR("Calling Animator.GotoState on Synchronize layer");
        return;
    }
    // Negative infinity stands for "no start time given": a state that is already current is left
    // running, and any other starts at 0. An explicit 0 skips this test and files the request even
    // for the current state.
    if (normalizedTime == -std::numeric_limits<float>::infinity())
    {
        AnimatorStateInfo current;
        GetAnimatorStateInfo(layer, true, current);
        // The info holds IDs as signed values, so they are cast back before comparing; either the
        // path ID or the name ID may match. During a transition the current state is the one being
        // left, so a jump to the incoming state still goes through.
        if (stateID == static_cast<uint32_t>(current.pathID) || stateID == static_cast<uint32_t>(current.nameID))
            return;
        normalizedTime = 0;
    }
    // The flag belongs to the state machine in the memory, while the request is filed under the
    // layer in the evaluation input.
    memory.m_StateMachineMemory[machine]->m_ActiveGotoState = true;
    kinemo::GotoStateInfo& request = m_EvaluationSet.m_AvatarInput->m_GotoStateInfos[layer];
    request.m_StateID = stateID;
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = transitionTime;
}

// The next state exists only during a transition. On a false return info is untouched.
bool Animator::GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfo& info) const
{
    const kinemo::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    if (!memory)
        return false;
    if (!current && !memory->m_InTransition)
        return false;
    const uint32_t index = current ? memory->m_CurrentStateIndex : memory->m_NextStateIndex;
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    const kinemo::StateMachineConstant& machine =
        *controller.m_StateMachineArray[Layer(controller, layer).m_StateMachineIndex].Get();
    // The index comes from the memory, which a seek may have replaced; HasSameShape compares no
    // state counts, so the index is checked against this machine.
    if (index >= machine.m_StateConstantCount)
        return false;
    const kinemo::StateConstant& state = *machine.m_StateConstantArray[index].Get();
    info.nameID = static_cast<int32_t>(state.m_NameID);
    info.pathID = static_cast<int32_t>(state.m_PathID);
    info.tagID = static_cast<int32_t>(state.m_TagID);
    info.loop = state.m_Loop;
    info.normalizedTime = current ? memory->m_CurrentStatePreviousTime : memory->m_NextStatePreviousTime;
    info.length = current ? memory->m_CurrentStateDuration : memory->m_NextStateDuration;
    return true;
}

bool Animator::GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info) const
{
    const kinemo::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    if (!memory || !memory->m_InTransition)
        return false;
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    const kinemo::StateMachineConstant& machine =
        *controller.m_StateMachineArray[Layer(controller, layer).m_StateMachineIndex].Get();
    // The transition is looked up from the state being left. If none is found, both IDs are 0 but
    // the call still succeeds and reports the progress.
    const kinemo::TransitionConstant* transition = nullptr;
    if (memory->m_CurrentStateIndex < machine.m_StateConstantCount)
        transition = kinemo::GetTransitionConstant(
            machine, *machine.m_StateConstantArray[memory->m_CurrentStateIndex].Get(), memory->m_TransitionId);
    info.nameID = transition ? static_cast<int32_t>(transition->m_ID) : 0;
    info.userNameID = transition ? static_cast<int32_t>(transition->m_UserID) : 0;
    info.normalizedTime = memory->m_TransitionTime;
    return true;
}

// False means the layer has no state machine memory, and the list is then left alone. True with an
// empty list means there is nothing to report, such as the next state outside a transition.
bool Animator::GetAnimationClipState(int layer, bool current, AnimatorClipInfoList& clips) const
{
    const kinemo::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    if (!memory)
        return false;
    clips.clear();
    const kinemo::ControllerConstant& controller = *m_EvaluationSet.m_ControllerConstant;
    const kinemo::LayerConstant& constant = Layer(controller, layer);
    const kinemo::ControllerWorkspace* workspace = m_EvaluationSet.m_AvatarWorkspace->m_ControllerWorkspace;
    const uint32_t machine = constant.m_StateMachineIndex;
    if (!workspace || machine >= workspace->m_StateMachineCount || (!current && !memory->m_InTransition))
        return true;
    const kinemo::StateMachineOutput& output = *workspace->m_StateMachineOutput[machine];
    const uint32_t motionSet = constant.m_StateMachineMotionSetIndex;
    if (motionSet >= output.m_MotionSetCount)
        return true;
    // With a blend factor of 0.25, a clip weighing 0.5 in its own state reports 0.375 on the
    // current side and 0.125 on the next.
    const float factor = current ? 1.0f - output.m_BlendFactor : output.m_BlendFactor;
    const kinemo::MotionSetOutput& list = (current ? output.m_Current : output.m_Next).m_MotionSets[motionSet];
    RuntimeAnimatorController* owner = m_Controller;
    const AnimationClipVector controllerClips = owner ? owner->GetAnimationClips() : AnimationClipVector();
    clips.resize(list.m_Count);
    for (uint32_t k = 0; k < list.m_Count; ++k)
    {
        const uint32_t index = list.m_ClipIndices[k];
        // An index past the controller's clip list, or a missing controller, leaves the entry
        // without an assigned clip but still with its weight.
        if (index < controllerClips.size())
            clips[k].clip = controllerClips[index];
        clips[k].weight = factor * list.m_Weights[k];
    }
    return true;
}

bool Animator::IsInTransition(int layer) const
{
    const kinemo::StateMachineMemory* memory = LayerStateMachineMemory(layer);
    return memory && memory->m_InTransition;
}
