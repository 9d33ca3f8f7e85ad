#pragma once
// The answers still missing for one camera or microphone permission request. The platform answers
// each kind on a queue of its own choice, so Answer is called on any threads at once; exactly one
// call (the one that takes the count to 0) is told that the request is complete. Answers beyond the
// count are ignored and never report completion again.
#include <atomic>

class CaptureAnswerCountdown
{
  public:
    explicit CaptureAnswerCountdown(int answers) : m_Missing(answers > 0 ? answers : 0) {}
    // True for the one answer that completes the request.
    bool Answer();
    int Missing() const { return m_Missing.load(); }

  private:
    std::atomic<int> m_Missing;
};
