#pragma once
// The state behind a Channel handle: one of the system's virtual channels. A slot is reused by a
// later play; its serial changes each time it ends, so older handles stop resolving. Kit-internal.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/SoundKit/SignalHistory.h"
#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class ChannelGroup;

struct ChannelSlot
{
    bool playing = false;
    uint32_t serial = 1;
    Sound* sound = nullptr;
    DSP* dsp = nullptr; // played as the source instead of a sound
    ChannelGroup* group = nullptr;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 44100.0f; // Hz
    float pan = 0.0f;           // -1 left .. 1 right
    int priority = 128;
    uint32_t mode = 0;
    void* userData = nullptr;
    // Source read position: the frame after the two held for interpolation, and the fraction between them.
    int64_t nextFrame = 0;
    double fraction = 0.0;
    float held[2][8] = {};
    bool heldReal[2] = {false, false};
    bool primed = false;
    // Source frames fetched and not yet taken by the resampler.
    std::vector<float> carry;
    int carryFrames = 0;
    uint64_t startClock = 0; // DSP clock of the first frame; 0 starts at once
    uint64_t endClock = 0;   // DSP clock after the last frame; 0 plays on
    ReverbChannelProperties reverb;
    Vector3 position, velocity;
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    float panLevel = 1.0f, spread = 0.0f, dopplerLevel = 1.0f;
    // Kept once wave data or a spectrum of the channel was asked for.
    std::unique_ptr<SignalHistory> history;
};
} // namespace SoundKit
