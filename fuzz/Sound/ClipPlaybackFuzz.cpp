// Feeds arbitrary bytes to the streamed read of an audio clip (its format, type, 3D and load-type
// fields and its sound bytes), loads it as a level's clip is loaded, and plays it through a source on
// the loopback output: an update, some mixing, a jump into the clip, its samples read back. Whatever
// the fields and bytes, nothing may crash.
// The seeds: WAV clips of the tests' writer in each load type, 2D and 3D.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/SoundClasses.h"
#include "Tests/Runtime/Sound/Audio/AudioTestWav.h"

namespace
{
AudioManager* s_Manager = nullptr;

const std::vector<SoundKit::OutputDriverInfo> kDrivers = {
    {"Fuzz stereo", SoundKit::kCapsOutputFormatPCM16, SoundKit::kSpeakerStereo, 0}};

SoundKit::OutputDevice* MakeLoopback()
{
    return new SoundKit::LoopbackOutput(kDrivers);
}

SoundKit::LoopbackOutput* Loopback()
{
    SoundKit::System* system = s_Manager->GetSystem();
    return system ? dynamic_cast<SoundKit::LoopbackOutput*>(system->GetOutputDevice()) : nullptr;
}

// Without an audio manager a clip keeps its bytes, so it writes them.
void WriteSeeds(const std::string& directory)
{
    std::vector<float> tone;
    for (int i = 0; i < 800; ++i)
        tone.push_back(0.5f * std::sin(i * 0.1f));
    const std::vector<uint8_t> wav = MakeWav16(tone, 8000, 2);
    for (int loadType = AudioClip::kDecompressOnLoad; loadType <= AudioClip::kStreamed; ++loadType)
    {
        AudioClip* clip = NewClip();
        clip->SetName("tone");
        // 20 is WAV in the engine's numbering; 0 lets the kit tell the type from the bytes.
        clip->SetFromMemory(wav.data(), wav.size(), loadType == 1, loadType, loadType == 2 ? 0 : 20, 0);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*clip, bytes);
        FuzzSupport::WriteSeed(directory, "wav-" + std::to_string(loadType), bytes);
        DestroySingleObject(clip);
    }
}

void Start()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterSoundClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
}

void StartSound()
{
    SoundKit::SetOutputFactory(&MakeLoopback);
    s_Manager =
        static_cast<AudioManager*>(Object::Produce(ClassID::kAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kAudioManager, s_Manager);
    s_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    FuzzSupport::Require(Loopback() != nullptr);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    Start();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    StartSound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioClip* clip = NewClip();
    ReadObjectFromVector(*clip, std::vector<uint8_t>(data, data + size));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);

    Norvo::GameObject* speaker = Norvo::CreateGameObjectUnchecked("Speaker", "Transform", "AudioSource", nullptr);
    AudioSource* source = speaker->QueryComponent<AudioSource>();
    source->m_PlayOnAwake = false;
    source->SetClip(clip);
    source->Play();
    s_Manager->Update();
    SoundKit::LoopbackOutput* loopback = Loopback();
    loopback->Pump(512);
    const unsigned int samples = clip->GetSampleCount();
    source->SetTimeSamples(samples / 2);
    s_Manager->Update();
    loopback->Pump(512);
    loopback->TakeOutput();

    const int channels = clip->GetChannelCount();
    if (samples > 0 && channels > 0 && channels <= 8)
    {
        std::vector<float> read(16 * size_t(channels));
        clip->GetData(read.data(), 16, samples > 16 ? samples - 16 : 0);
    }
    source->Stop(true);
    Norvo::DestroyGameObjectHierarchy(*speaker);
    DestroySingleObject(clip);
    return 0;
}
