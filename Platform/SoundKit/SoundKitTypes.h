#pragma once
// The sound kit's numbers: result codes, mode bits, speaker modes, sample formats and the records
// handed to its calls. Every kit call answers a Result; 0 is success.
#include <cstdint>

namespace SoundKit
{
class Channel;
class DSP;
class Sound;

typedef int Result;

enum : int
{
    kOK = 0,
    kErrBadCommand = 1,
    kErrChannelAlloc = 2,
    kErrDSPConnection = 4,
    kErrDSPFormat = 5,
    kErrDSPNotFound = 7,
    kErrFileBad = 13,
    kErrFileNotFound = 18,
    kErrFileSeek = 20,
    kErrFileEOF = 22,
    kErrFormat = 25,
    kErrInitialization = 32,
    kErrInitialized = 33,
    kErrInternal = 34,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidSpeaker = 39,
    kErrMemory = 43,
    kErrNeedsSoftware = 48,
    kErrNotReady = 54,
    kErrOutputAllocated = 55,
    kErrOutputCreateBuffer = 56,
    kErrOutputDriverCall = 57,
    kErrOutputFormat = 59,
    kErrOutputInit = 60,
    kErrRecord = 67,
    kErrUninitialized = 75,
    kErrUnsupported = 76,
    kErrLastKnown = 95,
};

// Mode bits of sounds and channels.
enum : uint32_t
{
    kModeLoopOff = 1,
    kModeLoopNormal = 2,
    kMode2D = 8,
    kMode3D = 16,
    kModeSoftware = 64,
    kModeStream = 128,
    kModeSample = 256,
    kModeCompressedSample = 512,
    kModeUserData = 1024,
    kModeMemory = 2048,
    kModeRaw = 4096,
    kModeAccurateTime = 16384,
    kModeMPEGSearch = 32768,
    kModeUnicode = 16777216,
    kModeIgnoreTags = 33554432,
    kModeCustomRolloff = 67108864,
    kModeMemoryPoint = 268435456,
};

// Speaker modes, in the numbering the engine's settings use.
enum SpeakerMode
{
    kSpeakerRaw = 0,
    kSpeakerMono = 1,
    kSpeakerStereo = 2,
    kSpeakerQuad = 3,
    kSpeakerSurround = 4,
    kSpeaker5Point1 = 5,
    kSpeaker7Point1 = 6,
    kSpeakerMatrixStereo = 7,
    kSpeakerModeCount = 8,
};
// Output channels a speaker mode mixes to; raw mixes to the software format's channel count.
int SpeakerModeChannels(int speakerMode);

enum SoundFormat
{
    kFormatNone = 0,
    kFormatPCM8 = 1,
    kFormatPCM16 = 2,
    kFormatPCM24 = 3,
    kFormatPCM32 = 4,
    kFormatPCMFloat = 5,
};
// Bytes of one sample of a format; 0 for none.
int FormatBytes(int format);

// Sound types the kit reports; the engine picks the numbers of the types it creates.
enum SoundType
{
    kSoundTypeUnknown = 0,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeTracker = 17, // any module libopenmpt renders (IT, MOD, S3M, XM)
    kSoundTypeRaw = 16,
    kSoundTypeUser = 21,
    kSoundTypeWAV = 22,
};

enum OutputType
{
    kOutputAutodetect = 0,
    kOutputNoSound = 2,
};

enum TimeUnit
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
};

// Driver capability bits; the record formats a driver takes are the format bits.
enum : int
{
    kCapsHardware = 1,
    kCapsOutputMultichannel = 4,
    kCapsOutputFormatPCM8 = 8,
    kCapsOutputFormatPCM16 = 16,
    kCapsOutputFormatPCM24 = 32,
    kCapsOutputFormatPCM32 = 64,
    kCapsOutputFormatPCMFloat = 128,
};

enum : int
{
    kInitProfileEnable = 32,
};

enum Resampler
{
    kResamplerNoInterp = 0,
    kResamplerLinear = 1,
};

enum WindowType
{
    kWindowRect = 0,
    kWindowTriangle = 1,
    kWindowHamming = 2,
    kWindowHanning = 3,
    kWindowBlackman = 4,
    kWindowBlackmanHarris = 5,
};

enum DelayType
{
    kDelayEndMS = 0,
    kDelayDSPClockStart = 1,
    kDelayDSPClockEnd = 2,
};

struct Vector3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Kit memory: every allocation the kit makes for sample data goes through these when set. Called
// from any kit thread; they must be thread-safe. `type` is the kit's memory type (1..8).
struct MemoryCallbacks
{
    void* (*allocate)(unsigned int size, unsigned int type) = nullptr;
    void* (*reallocate)(void* memory, unsigned int size, unsigned int type) = nullptr;
    void (*release)(void* memory, unsigned int type) = nullptr;
};

// Reads `length` bytes of the sound's format into `data`; mixer thread. Never more than 4096 samples
// (frames x channels) a call.
typedef Result (*PCMReadCallback)(Sound* sound, void* data, unsigned int length);
// The next read continues from `position` (in `unit`); mixer or main thread.
typedef Result (*PCMSetPositionCallback)(Sound* sound, int subsound, unsigned int position, int unit);

// File callbacks over a caller's stream: `name` is what was passed as the file name.
struct FileCallbacks
{
    Result (*open)(const char* name, unsigned int* fileSize, void** handle) = nullptr;
    Result (*close)(void* handle) = nullptr;
    Result (*read)(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead) = nullptr;
    Result (*seek)(void* handle, unsigned int position) = nullptr;
};

// Creation details of a sound: all zero means "from the data itself".
struct CreateSoundInfo
{
    unsigned int length = 0;           // bytes of a memory block, or of a user sound's data
    int numChannels = 0;               // user or raw sounds
    int defaultFrequency = 0;          // Hz, user or raw sounds
    int format = kFormatNone;          // user or raw sounds
    unsigned int decodeBufferSize = 0; // frames a stream decodes ahead
    int suggestedSoundType = kSoundTypeUnknown;
    PCMReadCallback pcmReadCallback = nullptr;
    PCMSetPositionCallback pcmSetPositionCallback = nullptr;
    FileCallbacks file;
    void* userData = nullptr;
};

// A DSP unit from a read callback. `read` runs on the mixer thread: `in` holds `length` frames of
// `inChannels`; write as many frames of `outChannels` (equal to `inChannels`) to `out`.
typedef Result (*DSPReadCallback)(DSP* dsp, float* in, float* out, unsigned int length, int inChannels,
                                  int outChannels);
struct DSPDescription
{
    char name[32] = {};
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

// Gain of a 3D channel at a distance; mixer thread.
typedef float (*RolloffCallback)(Channel* channel, float distance);

// Events of the system callback; runs inside System::Update on the caller's thread.
enum SystemCallbackType
{
    kSystemCallbackDeviceListChanged = 0,
};
class System;
typedef Result (*SystemCallback)(System* system, int type, void* data1, void* data2);

struct ReverbChannelProperties
{
    int direct = 0;
    int room = 0;
    unsigned int flags = 0;
    DSP* connectionPoint = nullptr;
};

// What a 3D reverb's SetProperties takes: twenty 4-byte fields, 80 bytes. Levels in millibels,
// times in seconds, frequencies in hertz, diffusion and density in percent.
struct ReverbProperties
{
    int instance = 0;
    int environment = -1; // -1: off
    float environmentDiffusion = 1.0f;
    int room = -10000;
    int roomHF = -10000;
    int roomLF = 0;
    float decayTime = 1.0f;
    float decayHFRatio = 1.0f;
    float decayLFRatio = 1.0f;
    int reflections = -2602;
    float reflectionsDelay = 0.007f;
    int reverb = 200;
    float reverbDelay = 0.011f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 0.0f;
    float density = 0.0f;
    unsigned int flags = 0x33f;
};
static_assert(sizeof(ReverbProperties) == 80, "the reverb properties record is 80 bytes");

// The platform record handed to System::Init; kept for the output to honour.
struct PlatformRecord
{
    int audioSessionCategory = 1;
    bool forceSpeakerOutput = false;
    bool mixWithOthers = true;
};

} // namespace SoundKit
