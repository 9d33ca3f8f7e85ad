// The recorder: a snapshot of the evaluation state after every recorded step, and the shown state
// restored from one on a seek.
#include <vector>

#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorStateSnapshot.h"

void Animator::StartRecording(int frameCount)
{
    if (!m_EvaluationSet.m_AvatarMemory || m_RecorderMode == kRecorderPlayback)
        return;
    m_Playback.Init(frameCount);
    m_RecorderMode = kRecorderRecording;
}

void Animator::SetPlaybackTime(float time)
{
    if (m_RecorderMode != kRecorderPlayback)
        return;
    SeekPlayback(time);
}

void Animator::SeekPlayback(float time)
{
    float frameTime = 0;
    size_t size = 0;
    const void* frame = m_Playback.PlayFrame(time, frameTime, &size);
    kinemo::AvatarMemory* memory = m_EvaluationSet.m_AvatarMemory;
    if (!frame || !memory || !ReadAnimatorStateSnapshot(frame, size, *memory))
    {
        m_PlaybackDeltaTime = 0;
        m_PlaybackTime = 0;
        return;
    }
    m_PlaybackTime = time;
    m_PlaybackDeltaTime = time - frameTime;
}

void Animator::RecordFrame(float timeStep)
{
    if (m_RecorderMode != kRecorderRecording || m_Speed < 0 || !m_EvaluationSet.m_AvatarMemory)
        return;
    std::vector<uint8_t> snapshot;
    WriteAnimatorStateSnapshot(*m_EvaluationSet.m_AvatarMemory, snapshot);
    m_Playback.RecordFrame(timeStep * m_Speed, snapshot.data(), snapshot.size());
}
