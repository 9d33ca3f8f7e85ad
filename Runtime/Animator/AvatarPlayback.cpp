/*
 * Stores copies of the animator's state in a list of slots and finds the copy to show for a given
 * time. Init picks a ring or a growing list and resets the three indices; RecordFrame then writes
 * the slot after the cursor, and PlayFrame moves that same cursor. Start and stop mark the oldest
 * and newest frames, and in a ring the start may lie after the stop.
 */
#include "Runtime/Animator/AvatarPlayback.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.snapshot);
    m_Frames.clear();
}

void AvatarPlayback::Init(int frameCount)
{
    Clear();
    if (frameCount < 1)
        m_FrameCount = 0;
    else
    {
        if (frameCount > kMaxFrameCount)
        {
            NORVO_WARNING("Could not allocate requested frameCount for Animator Recording. 10000 frames where "
                          "allocated.");
            frameCount = kMaxFrameCount;
        }
        m_Frames.resize(static_cast<size_t>(frameCount));
        m_FrameCount = static_cast<int>(m_Frames.size());
    }
    m_StartIndex = m_StopIndex = m_CursorIndex = -1;
}

float AvatarPlayback::TimeAt(int index) const
{
    if (m_CursorIndex == -1 || index < 0 || static_cast<size_t>(index) >= m_Frames.size())
        return -1.0f;
    return m_Frames[static_cast<size_t>(index)].time;
}

void AvatarPlayback::RecordFrame(float delta, const void* state, size_t size)
{
    if (m_FrameCount == -1)
    {
        NORVO_WARNING("Could not record Animator. Frame allocation has failed.");
        return;
    }
    // The first frame gets time 0 whatever delta is; a later one adds delta to the time of the
    // frame under the cursor.
    const float time = m_StartIndex == -1 ? 0.0f : m_Frames[static_cast<size_t>(m_CursorIndex)].time + delta;
    // With no bytes or a failed allocation the frame is still recorded, with a null snapshot and
    // size 0, so the timeline keeps its step.
    void* snapshot = size ? m_Allocator.Allocate(static_cast<uint32_t>(size), 16) : nullptr;
    if (snapshot)
        std::memcpy(snapshot, state, size);
    else
        size = 0;
    m_CursorIndex = Next(m_CursorIndex);
    // In a ring of 3, frames one to three fill slots 0 to 2 with the start at 0. The fourth wraps
    // to slot 0, meets the start and pushes it to 1.
    if (m_StartIndex == -1 || m_StartIndex == m_CursorIndex)
        m_StartIndex = Next(m_StartIndex);
    m_StopIndex = m_CursorIndex;
    if (m_FrameCount >= 1)
    {
        Frame& slot = m_Frames[static_cast<size_t>(m_CursorIndex)];
        // The overwritten snapshot is released here, so a pointer from PlayFrame lasts until its
        // slot is reused or cleared.
        m_Allocator.Deallocate(slot.snapshot);
        slot = {snapshot, size, time};
    }
    else
        m_Frames.push_back({snapshot, size, time});
}

const void* AvatarPlayback::PlayFrame(float time, float& frameTime, size_t* size)
{
    if (m_StartIndex == -1)
        return nullptr;
    int best = m_StopIndex;
    int previous = m_StartIndex;
    // Walks from oldest to newest and stops at the first later frame. With times 0, 0.1 and 0.2,
    // asking for 0.15 picks 0.1.
    for (int index = m_StartIndex;; index = Next(index))
    {
        if (m_Frames[static_cast<size_t>(index)].time > time)
        {
            best = previous;
            break;
        }
        previous = index;
        if (index == m_StopIndex)
            break;
    }
    m_CursorIndex = best;
    const Frame& frame = m_Frames[static_cast<size_t>(best)];
    frameTime = frame.time;
    if (size)
        *size = frame.size;
    return frame.snapshot;
}
