#pragma once
// Where the mixer's blocks go. The system owns one output device; its mixer thread asks the device
// for room (WaitForBlock), mixes one block and hands it over (SubmitBlock). Open and Close run on the
// caller's thread while the mixer thread is stopped; Interrupt may be called from any thread.
//
// Devices: OpenALOutput (the speaker, the default), NullOutput (no device: blocks are mixed on a
// real-time grid and dropped) and LoopbackOutput (tests: blocks are mixed only when the test pumps,
// rendered through OpenAL's loopback device and kept for reading).
#include <string>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
struct OutputDriverInfo
{
    std::string name;
    int caps = 0;
    int speakerMode = kSpeakerStereo;
    // Bit (1 << mode) set for each speaker mode the driver takes; 0 takes every mode.
    int acceptedSpeakerModes = 0;
};

struct OutputFormat
{
    int rate = 44100;       // Hz
    int channels = 2;       // interleaved
    int blockLength = 1024; // frames a block
    int blockCount = 4;     // blocks the device may hold
};

class OutputDevice
{
  public:
    virtual ~OutputDevice() {}
    virtual const char* GetName() const = 0;
    virtual int GetDriverCount() = 0;
    virtual bool GetDriverInfo(int driver, OutputDriverInfo& info) = 0;
    virtual Result Open(int driver, const OutputFormat& format, const PlatformRecord& record) = 0;
    virtual void Close() = 0;
    // Mixer thread: blocks until the device takes another block; false once interrupted.
    virtual bool WaitForBlock() = 0;
    // Wakes WaitForBlock with false until the next Open.
    virtual void Interrupt() = 0;
    // Mixer thread: `frames` frames of the opened channel count.
    virtual void SubmitBlock(const float* samples, int frames) = 0;
    // True once the device went away (the system then reports a device-list change).
    virtual bool IsDisconnected() { return false; }
};

// Makes the output a new system starts with; null keeps OpenALOutput. Tests install their own.
typedef OutputDevice* (*OutputFactory)();
void SetOutputFactory(OutputFactory factory);
OutputDevice* CreateDefaultOutput();
} // namespace SoundKit
