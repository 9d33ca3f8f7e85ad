// Feeds arbitrary bytes to the streamed read of an animation clip, then its consistency check, its
// range, its statistics and a write; a clip with a runtime clip also gets the Animator's value layout
// built from it (its blob taken into the evaluation core's form). Whatever the data, nothing may crash
// and the type must end legacy or an Animator type. The seeds: a new clip and an edited legacy clip
// written by the engine, and runtime clips from the tests' byte writer.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"

namespace
{
int Quiet(int, const char*, va_list)
{
    return 0;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// One layer and no state machine: enough for the value layout of one clip.
kinemo::ControllerConstant* g_Controller = nullptr;

AnimationClip* MakeClip()
{
    return static_cast<AnimationClip*>(
        Object::Produce(ClassID::kAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<uint8_t> Written(AnimationClip* clip)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*clip, bytes);
    DestroySingleObject(clip);
    return bytes;
}

void WriteSeeds(const std::string& directory)
{
    FuzzSupport::WriteSeed(directory, "new-clip", Written(MakeClip()));
    AnimationClip* edited = MakeClip();
    AnimationCurve curve;
    curve.AddKey(Keyframe(0, 0));
    curve.AddKey(Keyframe(1, 2));
    for (const char* axis :
         {"m_LocalPosition.x", "m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"})
        edited->SetCurve("Arm", ClassID::kTransform, MonoScriptReference(), axis, &curve);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "Step";
    edited->AddEvent(event);
    FuzzSupport::WriteSeed(directory, "legacy-curves", Written(edited));
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0, 0, 0, 0, 1, 5}, {1, 2, 3, 0, 0, 0.7f, 0.7f, 6});
    RuntimeClipBinding position, rotation, field;
    position.path = rotation.path = field.path = 0x1234;
    position.attribute = 1;
    rotation.attribute = 2;
    field.classID = 114;
    field.attribute = 0x5678;
    recipe.bindings = {position, rotation, field};
    recipe.loopTime = true;
    FuzzSupport::WriteSeed(directory, "runtime-linear", BuildRuntimeClipBytes(recipe));
    recipe.constants = {1, 1, 1};
    RuntimeClipBinding scale = position;
    scale.attribute = 3;
    recipe.bindings.push_back(scale);
    FuzzSupport::WriteSeed(directory, "runtime-constant", BuildRuntimeClipBytes(recipe));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetConsolePrintHook(&Quiet); };
    hostOptions.registerClasses = [&] { RegisterLegacyAnimationClasses(); };
    StartEngineHost(hostOptions);
    static kinemo::memory::ChainedAllocator chain(1 << 12);
    kinemo::LayerConstant* layer = kinemo::CreateLayerConstant(kinemo::kNoStateMachine, 0, chain);
    g_Controller = kinemo::CreateControllerConstant(1, &layer, 0, nullptr, nullptr, nullptr, chain);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimationClip* clip =
        static_cast<AnimationClip*>(Object::Produce(ClassID::kAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*clip, std::vector<uint8_t>(data, data + size));
    clip->CheckConsistency();
    Require(clip->GetAnimationType() >= kLegacyClip && clip->GetAnimationType() <= kHumanoidClip);
    clip->AwakeFromLoad(kDidLoadFromDisk);
    clip->GetRange();
    clip->GetLength();
    AnimationClipStats stats;
    clip->GetStatistics(stats);
    if (clip->GetRuntimeMuscleClip())
    {
        kinemo::memory::KinemoAllocator heap(kMemAnimation);
        AnimationSetBindings* bindings = BuildAnimationSetBindings(g_Controller, {PPtr<AnimationClip>(clip)}, heap);
        DestroyAnimationSetBindings(bindings, heap);
    }
    std::vector<uint8_t> written;
    WriteObjectToVector(*clip, written);
    DestroySingleObject(clip);
    return 0;
}
