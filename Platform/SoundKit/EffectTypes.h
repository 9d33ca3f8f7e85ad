#pragma once
// The kit's effect unit types (System::CreateDSPByType) and each unit's parameter indices.
namespace SoundKit
{
enum EffectType : int
{
    kDSPTypeLowPass = 3, // resonant
    kDSPTypeHighPass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeSFXReverb = 17,
};

enum FilterParameter : int
{
    kFilterCutoff = 0,    // Hz
    kFilterResonance = 1, // Q, 1..10
    kFilterParameterCount = 2,
};

enum EchoParameter : int
{
    kEchoDelay = 0, // ms, 10..5000
    kEchoDecayRatio = 1,
    kEchoMaxChannels = 2,
    kEchoDryMix = 3,
    kEchoWetMix = 4,
    kEchoParameterCount = 5,
};

enum DistortionParameter : int
{
    kDistortionLevel = 0,
    kDistortionParameterCount = 1,
};

enum ChorusParameter : int
{
    kChorusDryMix = 0,
    kChorusWetMix1 = 1,
    kChorusWetMix2 = 2,
    kChorusWetMix3 = 3,
    kChorusDelay = 4, // ms
    kChorusRate = 5,  // Hz
    kChorusDepth = 6,
    kChorusFeedback = 7,
    kChorusParameterCount = 8,
};

// Levels in millibels, times in seconds, frequencies in hertz.
enum SFXReverbParameter : int
{
    kSFXReverbDryLevel = 0,
    kSFXReverbRoom = 1,
    kSFXReverbRoomHF = 2,
    kSFXReverbDecayTime = 3,
    kSFXReverbDecayHFRatio = 4,
    kSFXReverbReflectionsLevel = 5,
    kSFXReverbReflectionsDelay = 6,
    kSFXReverbReverbLevel = 7,
    kSFXReverbReverbDelay = 8,
    kSFXReverbDiffusion = 9,
    kSFXReverbDensity = 10,
    kSFXReverbHFReference = 11,
    kSFXReverbRoomLF = 12,
    kSFXReverbLFReference = 13,
    kSFXReverbParameterCount = 14,
};
} // namespace SoundKit
