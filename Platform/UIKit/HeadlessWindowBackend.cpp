/*
 * Acts as a window without a screen: application events come from a list sorted by poll number,
 * input from a touch script, and the last presented picture stays in memory. PollTouches sets the
 * frame that the key and text polls go by, so it has to run before them. Return and Escape wait in
 * members until PollTypedText hands them over and resets them.
 */
#include "Platform/UIKit/HeadlessWindowBackend.h"

#include <algorithm>
#include <cstdlib>

HeadlessWindowBackend::HeadlessWindowBackend(int width, int height) : m_Width(width), m_Height(height)
{
    ScheduleEvent(0, ApplicationEvent::kBecomeActive);
}

void HeadlessWindowBackend::ScheduleEvent(int poll, ApplicationEvent event)
{
    m_Script.emplace_back(poll, event);
    std::stable_sort(m_Script.begin(), m_Script.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void HeadlessWindowBackend::PollEvents(std::vector<ApplicationEvent>& events)
{
    size_t due = 0;
    // An event scheduled for a poll already past is delivered on the next one.
    while (due < m_Script.size() && m_Script[due].first <= m_Polls)
        events.push_back(m_Script[due++].second);
    m_Script.erase(m_Script.begin(), m_Script.begin() + static_cast<long>(due));
    ++m_Polls;
}

void HeadlessWindowBackend::PollTouches(long frame, std::vector<UITouchBatch>& batches)
{
    m_Frame = frame;
    // The window takes its new size before the touches of the frame, which are made in it.
    m_Touches.TakeDueResize(frame, m_Width, m_Height);
    m_Touches.TakeDue(frame, batches);
}

void HeadlessWindowBackend::PollPointerKeys(PointerKeyInput& input)
{
    m_Touches.TakeDueKeys(m_Frame, m_Typing, input, m_Returns, m_Escaped);
}

void HeadlessWindowBackend::PollTypedText(std::string& text, int& returns, bool& escaped)
{
    std::string typed;
    m_Touches.TakeDueText(m_Frame, typed);
    if (m_Typing)
        text += typed;
    returns += m_Returns;
    escaped = escaped || m_Escaped;
    m_Returns = 0;
    m_Escaped = false;
}

void HeadlessWindowBackend::Present(const PixelImage& frame)
{
    if (frame.width == m_Width && frame.height == m_Height)
    {
        m_Shown = frame;
        return;
    }
    // A frame of another size, as after a resize, is scaled to the window.
    m_Shown.Resize(m_Width, m_Height);
    m_Shown.DrawScaled(frame);
}

bool HeadlessWindowBackend::ReadShownPixels(PixelImage& image)
{
    if (m_Shown.Empty())
        return false;
    image = m_Shown;
    return true;
}

bool HasDisplayEnvironment()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}
