// Cost of the sound kit's mix: one second of 44.1 kHz stereo output with N stereo voices (each at its
// own pitch, so every voice is resampled), rendered through the loopback output as a real device
// would take it. Reports the share of one core the mix takes and its ratio to the goal of 5% at 32
// voices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Platform/SoundKit/LoopbackOutput.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

namespace
{
const int kRate = 44100;
const double kGoalCoreShare = 0.05;

SoundKit::OutputDevice* MakeLoopback()
{
    return new SoundKit::LoopbackOutput({{"Bench stereo", 0, SoundKit::kSpeakerStereo, 0}});
}

void BM_MixStereoVoices(benchmark::State& state)
{
    const int voices = int(state.range(0));
    SoundKit::SetOutputFactory(&MakeLoopback);
    SoundKit::System* system = nullptr;
    SoundKit::System::Create(&system);
    system->Init(128, 0, SoundKit::PlatformRecord());
    auto* output = static_cast<SoundKit::LoopbackOutput*>(system->GetOutputDevice());

    std::vector<float> samples(size_t(kRate) * 2 * 2);
    for (size_t i = 0; i < samples.size() / 2; ++i)
        samples[2 * i] = samples[2 * i + 1] = float(0.1 * std::sin(2 * 3.14159265 * 440.0 * double(i) / kRate));
    SoundKit::CreateSoundInfo info;
    info.length = unsigned(samples.size() * sizeof(float));
    info.numChannels = 2;
    info.defaultFrequency = kRate;
    info.format = SoundKit::kFormatPCMFloat;
    SoundKit::Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(samples.data()), SoundKit::kModeMemory | SoundKit::kModeRaw,
                        &info, &sound);
    sound->SetMode(SoundKit::kModeLoopNormal);
    for (int v = 0; v < voices; ++v)
    {
        SoundKit::Channel channel;
        system->PlaySound(sound, nullptr, false, &channel);
        channel.SetMode(SoundKit::kModeLoopNormal);
        channel.SetFrequency(float(kRate) * (1.0f + 0.01f * float(v % 7)));
        channel.SetVolume(0.5f);
    }
    output->Pump(kRate / 10);
    output->TakeOutput();

    double mixSeconds = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        output->Pump(kRate);
        mixSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        output->TakeOutput();
        state.ResumeTiming();
    }
    const double share = mixSeconds / double(state.iterations());
    state.counters["core_share_percent"] = share * 100.0;
    state.counters["ratio_to_goal"] = share / kGoalCoreShare;
    sound->Release();
    system->Release();
    SoundKit::SetOutputFactory(nullptr);
}
BENCHMARK(BM_MixStereoVoices)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
