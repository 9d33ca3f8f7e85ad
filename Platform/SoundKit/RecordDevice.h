#pragma once
// Where recordings come from. The system owns one record device; Start and Stop run on the caller's
// thread under the system's lock, Read on the mixer thread under the same lock.
//
// Devices: CaptureRecordDevice (OpenAL capture, the default) and FakeRecordDevice (tests: named
// drivers that deliver a counting ramp).
#include <string>
#include <vector>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
struct RecordDriverInfo
{
    std::string name;
    int caps = kCapsOutputFormatPCM16; // the formats it records (format bits)
    int minFrequency = 8000;           // Hz
    int maxFrequency = 48000;          // Hz
};

class RecordDevice
{
  public:
    virtual ~RecordDevice() {}
    virtual int GetDriverCount() = 0;
    virtual bool GetDriverInfo(int driver, RecordDriverInfo& info) = 0;
    // Mono at `frequency`.
    virtual Result Start(int driver, int frequency) = 0;
    virtual void Stop(int driver) = 0;
    // Up to `maxFrames` mono frames captured since the last read, in -1..1; answers the count.
    virtual int Read(int driver, float* frames, int maxFrames) = 0;
};

typedef RecordDevice* (*RecordDeviceFactory)();
// Makes the record device a new system starts with; null keeps CaptureRecordDevice.
void SetRecordDeviceFactory(RecordDeviceFactory factory);
RecordDevice* CreateDefaultRecordDevice();

class FakeRecordDevice : public RecordDevice
{
  public:
    explicit FakeRecordDevice(std::vector<RecordDriverInfo> drivers) : m_Drivers(std::move(drivers)) {}
    int GetDriverCount() override { return int(m_Drivers.size()); }
    bool GetDriverInfo(int driver, RecordDriverInfo& info) override;
    Result Start(int driver, int frequency) override;
    void Stop(int) override {}
    // Delivers every frame asked for: frame n of a recording is (n % 1000) / 1000.
    int Read(int driver, float* frames, int maxFrames) override;

  private:
    std::vector<RecordDriverInfo> m_Drivers;
    long long m_Delivered = 0;
};
} // namespace SoundKit
