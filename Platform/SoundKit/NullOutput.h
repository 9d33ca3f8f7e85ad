#pragma once
// The output without a device: each block is mixed when its time comes on a real-time grid and then
// dropped, so sounds play (and clocks advance) silently.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Platform/SoundKit/OutputDevice.h"

namespace SoundKit
{
class NullOutput : public OutputDevice
{
  public:
    const char* GetName() const override { return "no sound"; }
    int GetDriverCount() override { return 0; }
    bool GetDriverInfo(int, OutputDriverInfo&) override { return false; }
    Result Open(int driver, const OutputFormat& format, const PlatformRecord& record) override;
    void Close() override {}
    bool WaitForBlock() override;
    void Interrupt() override;
    void SubmitBlock(const float*, int) override {}

  private:
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Interrupted = false;
    std::chrono::steady_clock::time_point m_NextBlock;
    std::chrono::steady_clock::duration m_BlockDuration{};
};
} // namespace SoundKit
