/*
 * Runs each clip test inside an engine host of its own and makes the clips that the tests use.
 * Clip creation goes through ProduceClip, which records the instance ID in m_Clips, and TearDown
 * destroys what is still alive, so a test holds plain references and deletes nothing. NewClip and
 * Read both build on ProduceClip and differ in what happens before AwakeFromLoad.
 */
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

void AnimationClipTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { ResetAnimationGlobals(); };
    hostOptions.registerClasses = [&] { RegisterLegacyAnimationClasses(); };
    StartEngineHost(hostOptions);
}

void AnimationClipTest::TearDown()
{
    // IDs are looked up again here, so a clip that a test has already destroyed yields null and is
    // skipped.
    for (int id : m_Clips)
        if (Object* clip = Object::IDToPointer(id))
            DestroySingleObject(clip);
    m_Clips.clear();
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
    ResetAnimationGlobals();
}

AnimationClip& AnimationClipTest::ProduceClip()
{
    Object* object = Object::Produce(ClassID::kAnimationClip, 0, kMemBaseObject, kCreateObjectDefault);
    AnimationClip* clip = static_cast<AnimationClip*>(object);
    m_Clips.push_back(clip->GetInstanceID());
    return *clip;
}

AnimationClip& AnimationClipTest::NewClip()
{
    AnimationClip& clip = ProduceClip();
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
    return clip;
}

std::vector<uint8_t> AnimationClipTest::Write(AnimationClip& clip)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(clip, bytes);
    return bytes;
}

AnimationClip& AnimationClipTest::Read(const std::vector<uint8_t>& bytes)
{
    // The bytes go into a clip that has not been awoken, so CheckConsistency and AwakeFromLoad run
    // on the loaded data and not on the defaults.
    AnimationClip& clip = ProduceClip();
    ReadObjectFromVector(clip, bytes);
    clip.CheckConsistency();
    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
    return clip;
}

AnimationCurve MakeCurve(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    for (const auto& key : keys)
        curve.AddKey(Keyframe(key.first, key.second));
    return curve;
}
