/*
 * Lets a test thread drive the mixer thread block by block through an OpenAL loopback device. Pump
 * raises the requested count and waits; the mixer thread passes WaitForBlock, mixes, and hands the
 * block to SubmitBlock, which renders it, appends it to the output and wakes Pump. The block
 * counters, the interrupted flag and the collected output are shared by both threads under m_Lock.
 * One condition variable serves both directions, so each wait tests its own condition.
 */
#include "Platform/SoundKit/LoopbackOutput.h"

#include <AL/alc.h>
#include <AL/alext.h>

namespace SoundKit
{
namespace
{
struct LoopbackFunctions
{
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

const LoopbackFunctions& GetLoopbackFunctions()
{
    // A function-local static is initialised once even with several threads calling, so the lookup
    // runs a single time.
    static LoopbackFunctions functions = []
    {
        LoopbackFunctions f;
        // Without the extension both pointers stay null, which Open answers with kErrOutputInit.
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        {
            f.open =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            f.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        }
        return f;
    }();
    return functions;
}

int LoopbackChannelsEnum(int channels)
{
    switch (channels)
    {
    case 1:
        return ALC_MONO_SOFT;
    case 2:
        return ALC_STEREO_SOFT;
    case 4:
        return ALC_QUAD_SOFT;
    case 6:
        return ALC_5POINT1_SOFT;
    case 8:
        return ALC_7POINT1_SOFT;
    default:
        // 0 marks a channel count with no loopback layout; Open refuses it.
        return 0;
    }
}
} // namespace

LoopbackOutput::LoopbackOutput(std::vector<OutputDriverInfo> drivers) : m_Drivers(std::move(drivers)) {}

LoopbackOutput::~LoopbackOutput()
{
    Close();
}

bool LoopbackOutput::GetDriverInfo(int driver, OutputDriverInfo& info)
{
    if (driver < 0 || driver >= GetDriverCount())
        return false;
    info = m_Drivers[driver];
    return true;
}

Result LoopbackOutput::Open(int, const OutputFormat& format, const PlatformRecord&)
{
    // Opening again first lets go of the previous stream and device.
    Close();
    const LoopbackFunctions& al = GetLoopbackFunctions();
    int channels = LoopbackChannelsEnum(format.channels);
    if (!al.open || !al.render || !channels)
        return kErrOutputInit;
    m_Device = al.open(nullptr);
    if (!m_Device)
        return kErrOutputInit;
    // Float output keeps the mix exact: no limiter, no dither, no HRTF.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              channels,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              format.rate,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              ALC_OUTPUT_LIMITER_SOFT,
                              ALC_FALSE,
                              0};
    m_Stream.reset(new OpenALStream());
    if (!m_Stream->Create(m_Device, attributes, format.channels, format.rate))
    {
        // The device is already open at this point, so a failed stream must give it back.
        Close();
        return kErrOutputFormat;
    }
    m_Format = format;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = false;
    m_RequestedBlocks = m_StartedBlocks = m_SubmittedBlocks = 0;
    return kOK;
}

void LoopbackOutput::Close()
{
    // The stream was created on the device, so it goes before the device is closed.
    m_Stream.reset();
    if (m_Device)
        alcCloseDevice(m_Device);
    m_Device = nullptr;
}

bool LoopbackOutput::WaitForBlock()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // The condition is tested before sleeping too, so a request made before the mixer thread got
    // here is not missed.
    m_Wake.wait(lock, [this] { return m_Interrupted || m_StartedBlocks < m_RequestedBlocks; });
    if (m_Interrupted)
        return false;
    ++m_StartedBlocks;
    return true;
}

void LoopbackOutput::Interrupt()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = true;
    // Wakes a mixer thread in WaitForBlock as well as a test thread in Pump, since both wait on
    // this variable.
    m_Wake.notify_all();
}

void LoopbackOutput::SubmitBlock(const float* samples, int frames)
{
    m_Stream->Queue(samples, frames);
    m_Rendered.resize(size_t(frames) * m_Format.channels);
    GetLoopbackFunctions().render(m_Device, m_Rendered.data(), frames);
    m_Stream->QueuedBlocks();
    // Locked only after rendering, so the test thread is not held up meanwhile. Output and count
    // change together: when Pump sees the count, the samples are there.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Output.insert(m_Output.end(), m_Rendered.begin(), m_Rendered.end());
    ++m_SubmittedBlocks;
    m_Wake.notify_all();
}

void LoopbackOutput::Pump(int frames)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (!m_Device || m_Interrupted || frames <= 0)
        return;
    // Rounds up: with blocks of 1024 frames, 4096 asks for 4 blocks and 4100 for 5.
    long long blocks = (frames + m_Format.blockLength - 1) / m_Format.blockLength;
    m_RequestedBlocks += blocks;
    // The counts run on from Open, so the goal is a total, not this call's number of blocks.
    long long target = m_RequestedBlocks;
    m_Wake.notify_all();
    m_Wake.wait(lock, [&] { return m_Interrupted || m_SubmittedBlocks >= target; });
}

std::vector<float> LoopbackOutput::TakeOutput()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<float> output;
    // The swap hands the samples over without copying and leaves an empty buffer for the next
    // blocks.
    output.swap(m_Output);
    return output;
}

long long LoopbackOutput::SubmittedBlocks()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_SubmittedBlocks;
}
} // namespace SoundKit
