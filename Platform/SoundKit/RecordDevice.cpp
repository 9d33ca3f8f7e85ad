#include "Platform/SoundKit/RecordDevice.h"

#include <cstring>
#include <map>

#include <AL/al.h>
#include <AL/alc.h>

namespace SoundKit
{
namespace
{
RecordDeviceFactory s_RecordFactory = nullptr;

// The platform's microphones through OpenAL capture, 16-bit mono.
class CaptureRecordDevice : public RecordDevice
{
  public:
    CaptureRecordDevice()
    {
        const char* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
        for (; list && *list; list += std::strlen(list) + 1)
            m_Names.push_back(list);
    }
    ~CaptureRecordDevice() override
    {
        for (auto& open : m_Open)
            alcCaptureCloseDevice(open.second);
    }
    int GetDriverCount() override { return int(m_Names.size()); }
    bool GetDriverInfo(int driver, RecordDriverInfo& info) override
    {
        if (driver < 0 || driver >= GetDriverCount())
            return false;
        info.name = m_Names[driver];
        info.caps = kCapsOutputFormatPCM16;
        info.minFrequency = 8000;
        info.maxFrequency = 48000;
        return true;
    }
    Result Start(int driver, int frequency) override
    {
        if (driver < 0 || driver >= GetDriverCount())
            return kErrInvalidParam;
        Stop(driver);
        ALCdevice* device =
            alcCaptureOpenDevice(m_Names[driver].c_str(), ALCuint(frequency), AL_FORMAT_MONO16, ALCsizei(frequency));
        if (!device)
            return kErrRecord;
        alcCaptureStart(device);
        m_Open[driver] = device;
        return kOK;
    }
    void Stop(int driver) override
    {
        auto found = m_Open.find(driver);
        if (found == m_Open.end())
            return;
        alcCaptureStop(found->second);
        alcCaptureCloseDevice(found->second);
        m_Open.erase(found);
    }
    int Read(int driver, float* frames, int maxFrames) override
    {
        auto found = m_Open.find(driver);
        if (found == m_Open.end())
            return 0;
        ALCint available = 0;
        alcGetIntegerv(found->second, ALC_CAPTURE_SAMPLES, 1, &available);
        int count = available < maxFrames ? available : maxFrames;
        if (count <= 0)
            return 0;
        m_Scratch.resize(size_t(count));
        alcCaptureSamples(found->second, m_Scratch.data(), count);
        for (int i = 0; i < count; ++i)
            frames[i] = m_Scratch[i] / 32768.0f;
        return count;
    }

  private:
    std::vector<std::string> m_Names;
    std::map<int, ALCdevice*> m_Open;
    std::vector<short> m_Scratch;
};
} // namespace

void SetRecordDeviceFactory(RecordDeviceFactory factory)
{
    s_RecordFactory = factory;
}

RecordDevice* CreateDefaultRecordDevice()
{
    return s_RecordFactory ? s_RecordFactory() : new CaptureRecordDevice();
}

bool FakeRecordDevice::GetDriverInfo(int driver, RecordDriverInfo& info)
{
    if (driver < 0 || driver >= GetDriverCount())
        return false;
    info = m_Drivers[driver];
    return true;
}

Result FakeRecordDevice::Start(int driver, int)
{
    if (driver < 0 || driver >= GetDriverCount())
        return kErrInvalidParam;
    m_Delivered = 0;
    return kOK;
}

int FakeRecordDevice::Read(int, float* frames, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
        frames[i] = float((m_Delivered + i) % 1000) / 1000.0f;
    m_Delivered += maxFrames;
    return maxFrames;
}
} // namespace SoundKit
