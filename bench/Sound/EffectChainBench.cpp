// Cost of the kit's effect units: one second of 44.1 kHz stereo output with N mono voices, each in a
// group of its own (as a source's wet group) through a chorus, an echo and a low-pass, with the
// listener inside an active 3D reverb, rendered through the loopback output. The same voices without
// units or reverb run beside it as the baseline. Reports the share of one core the mix takes and its
// ratio to the goal of 10% at 32 voices with the chain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/EffectTypes.h"
#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

namespace
{
const int kEffectRate = 44100;
const double kEffectGoalCoreShare = 0.10;

SoundKit::OutputDevice* MakeEffectLoopback()
{
    return new SoundKit::LoopbackOutput({{"Bench stereo", 0, SoundKit::kSpeakerStereo, 0}});
}

void BM_VoicesThroughEffectChain(benchmark::State& state)
{
    const int voices = int(state.range(0));
    const bool effects = state.range(1) != 0;
    SoundKit::SetOutputFactory(&MakeEffectLoopback);
    SoundKit::System* system = nullptr;
    SoundKit::System::Create(&system);
    system->Init(128, 0, SoundKit::PlatformRecord());
    auto* output = static_cast<SoundKit::LoopbackOutput*>(system->GetOutputDevice());

    std::vector<float> samples(static_cast<size_t>(kEffectRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(0.1 * std::sin(2 * 3.14159265 * 440.0 * double(i) / kEffectRate));
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(samples.size() * sizeof(float));
    info.numChannels = 1;
    info.defaultFrequency = kEffectRate;
    info.format = SoundKit::kFormatPCMFloat;
    SoundKit::Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(samples.data()), SoundKit::kModeMemory | SoundKit::kModeRaw,
                        &info, &sound);
    std::vector<SoundKit::ChannelGroup*> groups;
    std::vector<SoundKit::DSP*> units;
    const int chain[] = {SoundKit::kDSPTypeChorus, SoundKit::kDSPTypeEcho, SoundKit::kDSPTypeLowPass};
    for (int v = 0; v < voices; ++v)
    {
        SoundKit::ChannelGroup* group = nullptr;
        system->CreateChannelGroup("Wet Group", &group);
        groups.push_back(group);
        if (effects)
            for (int type : chain)
            {
                SoundKit::DSP* dsp = nullptr;
                system->CreateDSPByType(type, &dsp);
                group->AddDSP(dsp);
                units.push_back(dsp);
            }
        SoundKit::Channel channel;
        system->PlaySound(sound, group, false, &channel);
        channel.SetMode(SoundKit::kModeLoopNormal);
        channel.SetVolume(0.5f);
    }
    SoundKit::Reverb* reverb = nullptr;
    if (effects)
    {
        system->CreateReverb(&reverb);
        SoundKit::ReverbProperties hall;
        hall.room = -1000;
        hall.decayTime = 2.31f;
        hall.diffusion = hall.density = 100.0f;
        SoundKit::Vector3 here;
        reverb->Set3DAttributes(&here, 10.0f, 20.0f);
        reverb->SetProperties(&hall);
        reverb->SetActive(true);
    }
    output->Pump(kEffectRate / 10);
    output->TakeOutput();

    double mixSeconds = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        output->Pump(kEffectRate);
        mixSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        output->TakeOutput();
        state.ResumeTiming();
    }
    const double share = mixSeconds / double(state.iterations());
    state.counters["core_share_percent"] = share * 100.0;
    state.counters["ratio_to_goal"] = share / kEffectGoalCoreShare;
    if (reverb)
        reverb->Release();
    for (SoundKit::DSP* dsp : units)
        dsp->Release();
    for (SoundKit::ChannelGroup* group : groups)
        group->Release();
    sound->Release();
    system->Release();
    SoundKit::SetOutputFactory(nullptr);
}
// Second argument: 1 with the chain and the reverb, 0 the same voices dry.
BENCHMARK(BM_VoicesThroughEffectChain)->Args({32, 1})->Args({32, 0})->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
