#pragma once
// The animator's recorder: a copy of its evaluation state per recorded step, with the recording time, and
// the copy to show for any time inside the recorded range. Init(n) gives a ring of n slots (at most
// 10000) or, for n below 1, an unbounded recording. The recorder owns its snapshots (from its own
// allocator) and never looks inside them. Main thread only.
//
//     playback.Init(300);
//     playback.RecordFrame(delta, &state, sizeof state); // after each completed step
//     float time; const void* shown = playback.PlayFrame(t, time);
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"

class AvatarPlayback
{
  public:
    struct Frame
    {
        void* snapshot = nullptr; // null in a slot not yet written
        size_t size = 0;          // bytes
        float time = 0;           // seconds since the first recorded frame
    };

    static const int kMaxFrameCount = 10000;

    explicit AvatarPlayback(MemLabel label) : m_Allocator(label) {}
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    void Init(int frameCount);
    // Copies `size` bytes of `state`; refused with a warning before the first Init.
    void RecordFrame(float delta, const void* state, size_t size);
    // The newest frame recorded at or before `time`; the oldest before the range, the newest after it.
    // Null while nothing is recorded. Moves the cursor there.
    const void* PlayFrame(float time, float& frameTime, size_t* size = nullptr);
    // -1 while nothing is recorded.
    float GetCursorTime() const { return TimeAt(m_CursorIndex); }
    float GetStartTime() const { return TimeAt(m_StartIndex); }
    float GetStopTime() const { return TimeAt(m_StopIndex); }
    void Clear();

    int GetFrameCount() const { return m_FrameCount; }
    size_t GetSlotCount() const { return m_Frames.size(); }

  private:
    float TimeAt(int index) const;
    int Next(int index) const { return m_FrameCount >= 1 ? (index + 1) % m_FrameCount : index + 1; }

    std::vector<Frame> m_Frames;
    int m_FrameCount = -1; // -1 never set up; 0 unbounded; n a ring of n slots
    int m_StartIndex = -1;
    int m_StopIndex = -1;
    int m_CursorIndex = -1;
    kinemo::memory::KinemoAllocator m_Allocator;
};
