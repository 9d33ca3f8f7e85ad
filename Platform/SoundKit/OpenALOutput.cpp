#include "Platform/SoundKit/OpenALOutput.h"

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

#include <AL/alc.h>
#include <AL/alext.h>

namespace SoundKit
{
namespace
{
OutputFactory s_OutputFactory = nullptr;

// The names of a double-0-terminated list.
std::vector<std::string> SplitDeviceList(const char* list)
{
    std::vector<std::string> names;
    for (; list && *list; list += std::strlen(list) + 1)
        names.push_back(list);
    return names;
}

void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library it opens print their own findings (no sound card, no default device) to
// standard error, nine lines on a machine without sound; what the output could open, it says itself. Run
// once before OpenAL's first call, which is when OpenAL reads its log level; a level the user set is kept.
void QuietSoundLibraries()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       setenv("ALSOFT_LOGLEVEL", "0", 0);
                       // Kept loaded for the process: OpenAL's ALSA backend uses this same library and its handler.
                       if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL))
                       {
                           using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
                           using SetHandler = int (*)(Handler);
                           if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                               set(&IgnoreAlsaReport);
                       }
                   });
}
} // namespace

void SetOutputFactory(OutputFactory factory)
{
    s_OutputFactory = factory;
}

OutputDevice* CreateDefaultOutput()
{
    return s_OutputFactory ? s_OutputFactory() : new OpenALOutput();
}

OpenALOutput::OpenALOutput()
{
    QuietSoundLibraries();
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT"))
        m_DriverNames = SplitDeviceList(alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER));
    else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT"))
        m_DriverNames = SplitDeviceList(alcGetString(nullptr, ALC_DEVICE_SPECIFIER));
}

OpenALOutput::~OpenALOutput()
{
    Close();
}

bool OpenALOutput::GetDriverInfo(int driver, OutputDriverInfo& info)
{
    if (driver < 0 || driver >= GetDriverCount())
        return false;
    info.name = m_DriverNames[driver];
    info.caps = kCapsOutputMultichannel | kCapsOutputFormatPCM16 | kCapsOutputFormatPCMFloat;
    info.speakerMode = kSpeakerStereo;
    info.acceptedSpeakerModes = 0;
    return true;
}

Result OpenALOutput::Open(int driver, const OutputFormat& format, const PlatformRecord&)
{
    Close();
    const char* name = driver >= 0 && driver < GetDriverCount() ? m_DriverNames[driver].c_str() : nullptr;
    m_Device = alcOpenDevice(name);
    if (!m_Device)
        return kErrOutputInit;
    const int attributes[] = {ALC_FREQUENCY, format.rate, 0};
    m_Stream.reset(new OpenALStream());
    if (!m_Stream->Create(m_Device, attributes, format.channels, format.rate))
    {
        Close();
        return kErrOutputFormat;
    }
    m_Format = format;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = false;
    return kOK;
}

void OpenALOutput::Close()
{
    m_Stream.reset();
    if (m_Device)
        alcCloseDevice(m_Device);
    m_Device = nullptr;
}

bool OpenALOutput::WaitForBlock()
{
    // The device reports nothing when it has played a buffer, so the queue is polled a few times a block.
    const auto poll = std::chrono::microseconds(1000000LL * m_Format.blockLength / m_Format.rate / 4 + 1);
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(m_Lock);
            if (m_Interrupted)
                return false;
        }
        if (!m_Stream || m_Stream->QueuedBlocks() < m_Format.blockCount)
            return true;
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Wake.wait_for(lock, poll, [this] { return m_Interrupted; });
    }
}

void OpenALOutput::Interrupt()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Interrupted = true;
    m_Wake.notify_all();
}

void OpenALOutput::SubmitBlock(const float* samples, int frames)
{
    if (m_Stream)
        m_Stream->Queue(samples, frames);
}

bool OpenALOutput::IsDisconnected()
{
    if (!m_Device || !alcIsExtensionPresent(m_Device, "ALC_EXT_disconnect"))
        return false;
    ALCint connected = 1;
    alcGetIntegerv(m_Device, alcGetEnumValue(m_Device, "ALC_CONNECTED"), 1, &connected);
    return connected == 0;
}
} // namespace SoundKit
