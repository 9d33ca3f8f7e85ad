/*
 * Builds and tears down a small engine around a test: an object registry with the scene, transform
 * and sound classes, and a sound kit whose devices come from factories that read the two static
 * driver lists. SetUp installs the lists and factories before a manager exists, because Manager()
 * produces it on first use and Loopback() and Pump() go through that call. TearDown works the
 * other way round, deleting the objects before the globals, classes and services behind them are
 * reset.
 */
#include "AudioTestFixture.h"

#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/SoundClasses.h"
#include "Runtime/Sound/SoundReset.h"

std::vector<SoundKit::OutputDriverInfo> AudioTestFixture::s_OutputDrivers;
std::vector<SoundKit::RecordDriverInfo> AudioTestFixture::s_RecordDrivers;

namespace
{
SoundKit::OutputDevice* MakeLoopback()
{
    // Hands over the list as it stands at this call, so a test can change the drivers before the
    // next device is made.
    return new SoundKit::LoopbackOutput(AudioTestFixture::s_OutputDrivers);
}

SoundKit::RecordDevice* MakeRecorder()
{
    return new SoundKit::FakeRecordDevice(AudioTestFixture::s_RecordDrivers);
}
} // namespace

void AudioTestFixture::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        // Game objects and transforms for the sources and listeners.
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterSoundClasses();
    };
    StartEngineHost(hostOptions);
    // As at engine start: component messages ("OnDidAddComponent") reach their classes' handlers.
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
    InstallObjectsServices();
    // Assigned again for each test because the lists are static: drivers set by one test would
    // otherwise still be there in the next.
    s_OutputDrivers = {{"Fake stereo", SoundKit::kCapsOutputFormatPCM16, SoundKit::kSpeakerStereo, 0}};
    s_RecordDrivers.clear();
    SoundKit::SetOutputFactory(&MakeLoopback);
    SoundKit::SetRecordDeviceFactory(&MakeRecorder);
}

void AudioTestFixture::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    // The manager went with the batch above, so the pointer is dropped without a second delete.
    m_Manager = nullptr;
    SoundKit::SetOutputFactory(nullptr);
    SoundKit::SetRecordDeviceFactory(nullptr);
    GetUserAuthorizationManager().Reset();
    ResetSoundGlobals();
    Object::CleanupAllClasses();
    ResetObjectsServices();
    ResetManagerContext();
    StopEngineHost();
}

AudioManager& AudioTestFixture::Manager()
{
    if (!m_Manager)
    {
        m_Manager = static_cast<AudioManager*>(
            Object::Produce(ClassID::kAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kAudioManager, m_Manager);
    }
    return *m_Manager;
}

SoundKit::LoopbackOutput* AudioTestFixture::Loopback()
{
    SoundKit::System* system = Manager().GetSystem();
    return system ? dynamic_cast<SoundKit::LoopbackOutput*>(system->GetOutputDevice()) : nullptr;
}

void AudioTestFixture::Pump(int frames)
{
    SoundKit::LoopbackOutput* loopback = Loopback();
    // ASSERT_NE returns from Pump alone; the calling test runs on after the failure.
    ASSERT_NE(loopback, nullptr);
    loopback->Pump(frames);
}

void AudioTestFixture::GrantMicrophone()
{
    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    // The reply answers a pending request, so the request has to come first.
    authorization.RequestAuthorization(kUserAuthorizationMicrophone, nullptr);
    authorization.ReplyToRequest(true);
}
