#pragma once
// The test output: OpenAL's loopback device with fake drivers. Nothing is mixed until a test pumps;
// Pump(frames) lets the mixer thread mix that many frames (whole blocks), renders them through the
// loopback device and keeps them for TakeOutput. Needs no sound card.
//
//   LoopbackOutput* output = new LoopbackOutput({{"Fake stereo", 0, kSpeakerStereo, 0}});
//   (the system takes ownership, e.g. through SetOutputFactory)
//   output->Pump(4096);
//   std::vector<float> heard = output->TakeOutput();
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/SoundKit/OpenALStream.h"
#include "Platform/SoundKit/OutputDevice.h"

namespace SoundKit
{
class LoopbackOutput : public OutputDevice
{
  public:
    explicit LoopbackOutput(std::vector<OutputDriverInfo> drivers);
    ~LoopbackOutput() override;
    const char* GetName() const override { return "OpenAL loopback"; }
    int GetDriverCount() override { return int(m_Drivers.size()); }
    bool GetDriverInfo(int driver, OutputDriverInfo& info) override;
    Result Open(int driver, const OutputFormat& format, const PlatformRecord& record) override;
    void Close() override;
    bool WaitForBlock() override;
    void Interrupt() override;
    void SubmitBlock(const float* samples, int frames) override;

    // Test thread: mixes at least `frames` frames (rounded up to whole blocks) and returns once they
    // are rendered; returns at once when the output is not open.
    void Pump(int frames);
    // The rendered frames since the last call, interleaved in the opened channel count.
    std::vector<float> TakeOutput();
    int GetChannels() const { return m_Format.channels; }
    int GetRate() const { return m_Format.rate; }
    bool IsOpen() const { return m_Device != nullptr; }
    // Blocks the mixer has submitted since Open.
    long long SubmittedBlocks();

  private:
    std::vector<OutputDriverInfo> m_Drivers;
    ALCdevice_struct* m_Device = nullptr;
    std::unique_ptr<OpenALStream> m_Stream;
    OutputFormat m_Format;
    std::vector<float> m_Rendered;

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Interrupted = false;
    long long m_RequestedBlocks = 0;
    long long m_StartedBlocks = 0;
    long long m_SubmittedBlocks = 0;
    std::vector<float> m_Output;
};
} // namespace SoundKit
