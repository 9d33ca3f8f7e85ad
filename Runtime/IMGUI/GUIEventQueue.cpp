/*
 * Holds input events in arrival order, read by index during dispatch and popped from the front.
 */
#include "Runtime/IMGUI/GUIEventQueue.h"

void GUIEventQueue::Push(const InputEvent& event)
{
    if (event.type != InputEvent::kIgnore)
        m_Events.push_back(event);
}

void GUIEventQueue::Erase(int index)
{
    // Later events move down one index, so several erasures must go from the highest index down.
    if (index >= 0 && index < Count())
        m_Events.erase(m_Events.begin() + index);
}

bool GUIEventQueue::Pop(InputEvent& event)
{
    if (m_Events.empty())
        return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

GUIEventQueue& GetGUIEventQueue()
{
    static GUIEventQueue s_Queue;
    return s_Queue;
}
