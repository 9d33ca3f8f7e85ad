#pragma once
// The speaker: the default OpenAL device (or one of the listed ones), fed through one streaming
// source. The mixer stays `blockCount` blocks ahead of what the device has played.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/SoundKit/OpenALStream.h"
#include "Platform/SoundKit/OutputDevice.h"

namespace SoundKit
{
class OpenALOutput : public OutputDevice
{
  public:
    OpenALOutput();
    ~OpenALOutput() override;
    const char* GetName() const override { return "OpenAL"; }
    int GetDriverCount() override { return int(m_DriverNames.size()); }
    bool GetDriverInfo(int driver, OutputDriverInfo& info) override;
    Result Open(int driver, const OutputFormat& format, const PlatformRecord& record) override;
    void Close() override;
    bool WaitForBlock() override;
    void Interrupt() override;
    void SubmitBlock(const float* samples, int frames) override;
    bool IsDisconnected() override;

  private:
    std::vector<std::string> m_DriverNames;
    ALCdevice_struct* m_Device = nullptr;
    std::unique_ptr<OpenALStream> m_Stream;
    OutputFormat m_Format;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Interrupted = false;
};
} // namespace SoundKit
