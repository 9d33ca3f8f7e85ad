#pragma once
// The frame's input events for the immediate-mode GUI, filled by the platform layer and pruned by the
// input pass; what the GUI leaves is there for Event.PopEvent until the end of the frame. Main thread only.
#include <cstddef>
#include <deque>

#include "Runtime/Player/Utility/InputEvent.h"

class GUIEventQueue
{
  public:
    // Stores a copy; Ignore events are dropped.
    void Push(const InputEvent& event);
    int Count() const { return static_cast<int>(m_Events.size()); }
    const InputEvent& Get(int index) const { return m_Events[static_cast<size_t>(index)]; }
    void Erase(int index);
    // Copies the front event into `event` and removes it; false when empty.
    bool Pop(InputEvent& event);
    void Clear() { m_Events.clear(); }

  private:
    std::deque<InputEvent> m_Events;
};

GUIEventQueue& GetGUIEventQueue();
