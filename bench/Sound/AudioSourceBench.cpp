// Cost of the audio engine over the kit: one second of 44.1 kHz stereo output with N playing 3D
// sources spread around a listener, each moving every frame, with the audio manager's update at 60
// frames a second (pending starts, listener and source 3D updates, the rolloff callback per source)
// and the mix rendered through the loopback output. Reports the share of one core the update and mix
// take per second of audio mixed and its ratio to the goal of 5% at 100 sources; 0 sources shows the
// fixed cost of the frame-sized pumps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/SoundClasses.h"

namespace
{
const int kFramesPerSecond = 60;
const double kGoalCoreShare = 0.05;

SoundKit::OutputDevice* MakeLoopback()
{
    return new SoundKit::LoopbackOutput({{"Bench stereo", 0, SoundKit::kSpeakerStereo, 0}});
}

void StartRegistry()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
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

// A one-second mono 16-bit WAV of a 440 Hz tone.
std::vector<uint8_t> ToneWav(int rate)
{
    std::vector<uint8_t> wav;
    auto put = [&wav](uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(uint8_t(value >> (8 * i)));
    };
    const uint32_t dataBytes = uint32_t(rate) * 2;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(uint32_t(rate), 4), put(uint32_t(rate) * 2, 4), put(2, 2), put(16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    for (int i = 0; i < rate; ++i)
        put(uint16_t(int16_t(3000.0 * std::sin(2 * 3.14159265 * 440.0 * i / rate))), 2);
    return wav;
}

Transform* TransformOf(Norvo::GameObject* gameObject)
{
    return static_cast<Transform*>(gameObject->GetTransform());
}

void BM_UpdateAndMix3DSources(benchmark::State& state)
{
    const int sources = int(state.range(0));
    StartRegistry();
    SoundKit::SetOutputFactory(&MakeLoopback);
    auto* manager =
        static_cast<AudioManager*>(Object::Produce(ClassID::kAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* output = static_cast<SoundKit::LoopbackOutput*>(manager->GetSystem()->GetOutputDevice());
    const int rate = output->GetRate();

    std::vector<uint8_t> wav = ToneWav(rate);
    auto* clip = static_cast<AudioClip*>(Object::Produce(ClassID::kAudioClip, 0, kMemBaseObject, kCreateObjectDefault));
    clip->SetFromMemory(wav.data(), wav.size(), true, AudioClip::kDecompressOnLoad, 20, 0);
    std::vector<Object*> created;
    Norvo::GameObject* ears = Norvo::CreateGameObjectUnchecked("Ears", "Transform", "AudioListener", nullptr);
    created.push_back(ears);
    std::vector<Transform*> moving;
    for (int i = 0; i < sources; ++i)
    {
        Norvo::GameObject* speaker = Norvo::CreateGameObjectUnchecked("Speaker", "Transform", "AudioSource", nullptr);
        created.push_back(speaker);
        AudioSource* source = speaker->QueryComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetRolloffMode(i % 3);
        const float angle = float(i) * 0.37f;
        TransformOf(speaker)->SetPosition(Vector3f(std::cos(angle) * 20.0f, 0.0f, std::sin(angle) * 20.0f));
        source->Play();
        moving.push_back(TransformOf(speaker));
    }
    manager->Update();
    output->Pump(rate / 10);
    output->TakeOutput();

    // Pumps round up to whole mixer blocks, so the share is taken over the audio actually mixed.
    int blockLength = 0, blockCount = 0;
    manager->GetDSPBufferSize(blockLength, blockCount);
    const long long blocksBefore = output->SubmittedBlocks();
    double seconds = 0.0;
    int frame = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFramesPerSecond; ++f, ++frame)
        {
            for (size_t i = 0; i < moving.size(); ++i)
            {
                const float angle = float(i) * 0.37f + float(frame) * 0.01f;
                moving[i]->SetPosition(Vector3f(std::cos(angle) * 20.0f, 0.0f, std::sin(angle) * 20.0f));
            }
            manager->Update();
            output->Pump(rate / kFramesPerSecond);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        output->TakeOutput();
        state.ResumeTiming();
    }
    const double mixedSeconds = double(output->SubmittedBlocks() - blocksBefore) * blockLength / rate;
    const double share = mixedSeconds > 0.0 ? seconds / mixedSeconds : 0.0;
    state.counters["core_share_percent"] = share * 100.0;
    state.counters["ratio_to_goal"] = share / kGoalCoreShare;

    for (Object* object : created)
        Norvo::DestroyGameObjectHierarchy(*static_cast<Norvo::GameObject*>(object));
    DestroySingleObject(clip);
    DestroySingleObject(manager);
    SoundKit::SetOutputFactory(nullptr);
}
BENCHMARK(BM_UpdateAndMix3DSources)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
