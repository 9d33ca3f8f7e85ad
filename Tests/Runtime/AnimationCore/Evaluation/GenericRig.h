#pragma once
// A controller made with the Create* routines on a generic avatar, with the animation set, the bindings
// and every run-time record filled by hand as the animator's bindings would:
//   layer 0: state machine 0, motion set 0; layer 1 (default weight 0.5): the same machine, motion set 1.
//   state 0 "Idle": clip 1 (motion set 0), clip 11 (motion set 1); goes to 1 on the trigger kJumpID, 0.5.
//   state 1 "Run": a 1D tree on kSpeedID over clips 2, 3, 4 (thresholds 0, 1, 2), clip 12 (motion set 1);
//                  goes back to 0 at exit time 0.9 with duration 0.
// Generic values: four floats (defaults -1, -2, -3, -4). Layer-0 clips animate float 0 with 10 x their
// clip id, layer-1 clips float 1 with 100 x their clip id; every clip lasts one second.
#include <memory>
#include <vector>

#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerBindings.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"

const uint32_t kSpeedID = 0x5EED;
const uint32_t kJumpID = 0x1A4B;
const uint32_t kIdleID = 0x1D1E;
const uint32_t kRunID = 0x2A2A;

struct RigOptions
{
    bool rootMotionNode = false; // a generic avatar with node 0 as its root-motion node
    bool noLayers = false;
};

struct GenericRig
{
    kinemo::memory::ChainedAllocator chain{1 << 16};
    kinemo::memory::KinemoAllocator heap{kMemAnimation};
    std::vector<std::unique_ptr<ClipFixture>> clips;
    kinemo::ControllerConstant* controller = nullptr;
    kinemo::AvatarConstant* avatar = nullptr;
    kinemo::ValueArrayConstant* generic = nullptr; // owned by the set
    kinemo::ValueArray* defaults = nullptr;
    kinemo::AnimationSet* set = nullptr;
    uint8_t rootMotionLayers[2] = {1, 1};
    kinemo::ControllerBindings bindings;

    // The records of one animator over the rig's constants; several may share them.
    struct Animator
    {
        GenericRig& rig;
        kinemo::AnimationSetMemory* setMemory = nullptr;
        kinemo::AvatarInput* input = nullptr;
        kinemo::AvatarMemory* memory = nullptr;
        kinemo::AvatarWorkspace* workspace = nullptr;
        kinemo::AvatarOutput* output = nullptr;
        kinemo::ControllerMemory* controllerMemory = nullptr;
        kinemo::ControllerWorkspace* controllerWorkspace = nullptr;

        explicit Animator(GenericRig& owner);
        ~Animator();
        // One controller step and clip step with the given delta time.
        void Evaluate(float deltaTime);
    };

    explicit GenericRig(RigOptions options = {});
    ~GenericRig();

    std::unique_ptr<Animator> animator;
    kinemo::AnimationSetMemory* setMemory = nullptr;
    kinemo::AvatarInput* input = nullptr;
    kinemo::AvatarMemory* memory = nullptr;
    kinemo::AvatarWorkspace* workspace = nullptr;
    kinemo::AvatarOutput* output = nullptr;
    kinemo::ControllerMemory* controllerMemory = nullptr;
    kinemo::ControllerWorkspace* controllerWorkspace = nullptr;

    void Evaluate(float deltaTime) { animator->Evaluate(deltaTime); }

    kinemo::StateMachineMemory& Machine() const { return *controllerMemory->m_StateMachineMemory[0].Get(); }
    float Value(uint32_t i) const { return output->m_Values->m_FloatValues[i]; }
    void SetSpeed(float speed);
    void SetJump(bool on);
    bool Jump() const;
};
