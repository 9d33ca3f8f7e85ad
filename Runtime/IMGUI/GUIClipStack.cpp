/*
 * Nests GUI clips and keeps the event's mouse position and delta in the local space of the top
 * one. Begin saves the absolute mouse positions and pushes a root; Push and Pop then change the
 * stack and run Apply, which derives the event's mouse, the visible rect and, on Repaint, the
 * device state from the top entry. End puts the absolute values back. Clip rects lie in the space
 * before the GUI matrix, so screen points go through its inverse first.
 */
#include "Runtime/IMGUI/GUIClipStack.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/GUIEventTypes.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
// Perspective divide; (0, 0) when the divisor is (nearly) zero.
Vector2f TransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    float w = m.m_Data[3] * p.x + m.m_Data[7] * p.y + m.m_Data[15];
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f((m.m_Data[0] * p.x + m.m_Data[4] * p.y + m.m_Data[12]) / w,
                    (m.m_Data[1] * p.x + m.m_Data[5] * p.y + m.m_Data[13]) / w);
}
} // namespace

GUIClipStack::GUIClipStack() : m_AbsoluteMousePosition(0.0f, 0.0f), m_AbsoluteLastMousePosition(0.0f, 0.0f) {}

void GUIClipStack::Begin(InputEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    // The previous position is kept absolute too, so that UpdateMouse can map both ends of the
    // movement through the current clip.
    m_AbsoluteLastMousePosition = event.mousePosition - event.delta;
    m_GUIMatrix.SetIdentity();
    m_InverseGUIMatrix.SetIdentity();
    m_Entries.clear();
    GUIClipEntry root;
    // Rect origin and scroll offset cancel out (-10000 + 10000 = 0), which makes local and screen
    // coordinates equal while leaving room for content at negative positions.
    root.physicalRect = root.rect = GUIRect(-10000.0f, -10000.0f, 40000.0f, 40000.0f);
    root.scrollOffset = Vector2f(10000.0f, 10000.0f);
    root.accumulatedScrollOffset = Vector2f(0.0f, 0.0f);
    root.renderOffset = Vector2f(0.0f, 0.0f);
    m_Entries.push_back(root);
    Apply(event, m_Entries.back());
}

void GUIClipStack::End(InputEvent& event)
{
    if (m_Entries.size() != 1 && event.type != kGUIIgnore && event.type != kGUIUsed)
    {
        if (m_Entries.empty())
        {
            NORVO_ERROR("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        NORVO_ERROR("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (!m_Entries.empty())
        m_Entries.pop_back();
    event.mousePosition = m_AbsoluteMousePosition;
    event.delta = m_AbsoluteMousePosition - m_AbsoluteLastMousePosition;
}

void GUIClipStack::Push(InputEvent& event, const GUIRect& r, const Vector2f& scroll, const Vector2f& renderOffset,
                        bool resetOffset)
{
    if (m_Entries.empty())
    {
        NORVO_ERROR("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry parent = m_Entries.back();
    const GUIRect& pp = parent.physicalRect;
    Vector2f s = scroll;
    // Clipping at the left or top moves the origin to the parent's edge and puts the cut part into
    // the scroll offset, so local coordinates stay where they were. With a parent at x 100 without
    // scroll, an r.x of -30 and a width of 50 give x 100, s.x lowered by 30, right 120 and so a
    // width of 20.
    float x = pp.x + parent.scrollOffset.x + r.x;
    if (x < pp.x)
    {
        s.x += x - pp.x;
        x = pp.x;
    }
    float y = pp.y + parent.scrollOffset.y + r.y;
    if (y < pp.y)
    {
        s.y += y - pp.y;
        y = pp.y;
    }
    float right = std::min(pp.x + parent.scrollOffset.x + r.x + r.width, pp.x + pp.width);
    float bottom = std::min(pp.y + parent.scrollOffset.y + r.y + r.height, pp.y + pp.height);
    GUIClipEntry entry;
    // A rect wholly outside the parent gets a width or height of 0 instead of a negative one.
    entry.physicalRect = GUIRect(x, y, std::max(x, right) - x, std::max(y, bottom) - y);
    entry.rect = r;
    entry.scrollOffset = s;
    entry.accumulatedScrollOffset = parent.accumulatedScrollOffset + s;
    // With resetOffset the parent's offset is dropped and the clip's own position goes in, which
    // cancels out when Apply subtracts the offset from physicalRect.
    entry.renderOffset =
        resetOffset ? Vector2f(x + s.x + renderOffset.x, y + s.y + renderOffset.y) : parent.renderOffset + renderOffset;
    m_Entries.push_back(entry);
    Apply(event, m_Entries.back());
}

void GUIClipStack::Pop(InputEvent& event)
{
    if (m_Entries.size() <= 1)
    {
        NORVO_ERROR("Invalid GUIClip stack popping");
        return;
    }
    m_Entries.pop_back();
    Apply(event, m_Entries.back());
}

void GUIClipStack::Reapply(InputEvent& event)
{
    if (!m_Entries.empty())
        Apply(event, m_Entries.back());
}

void GUIClipStack::UpdateMouse(InputEvent& event, const GUIClipEntry& entry)
{
    // Clip reads the top of the stack, so entry must already be the top when this runs.
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    Vector2f unscaled = TransformPoint(m_InverseGUIMatrix, m_AbsoluteMousePosition);
    m_MouseInside = entry.physicalRect.Contains(unscaled.x, unscaled.y);
    // A scroll wheel event keeps the delta it has. For other events the clip's origin cancels out
    // and the matrix remains: under a GUI scale of 2, a movement of 10 pixels becomes 5.
    if (event.type != kGUIScrollWheel)
        event.delta = event.mousePosition - Clip(m_AbsoluteLastMousePosition);
}

void GUIClipStack::Apply(InputEvent& event, const GUIClipEntry& entry)
{
    UpdateMouse(event, entry);
    // The part of local space that shows: a scrollOffset.x of -30 and a physical width of 20 make
    // it span local x 30 to 50.
    m_VisibleRect =
        GUIRect(-entry.scrollOffset.x, -entry.scrollOffset.y, entry.physicalRect.width, entry.physicalRect.height);
    if (event.type != kGUIRepaint)
        return;
    // The origin is snapped to whole pixels before the GUI matrix is applied, not after.
    const Vector2f origin(std::floor(entry.physicalRect.x - entry.renderOffset.x + 0.5f),
                          std::floor(entry.physicalRect.y - entry.renderOffset.y + 0.5f));
    ApplyGUIClipToDevice(entry, m_GUIMatrix, TransformPoint(m_GUIMatrix, origin),
                         TransformPoint(m_GUIMatrix, Vector2f(-entry.scrollOffset.x, -entry.scrollOffset.y)),
                         m_VisibleRect);
}

Vector2f GUIClipStack::Unclip(const Vector2f& point) const
{
    if (m_Entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    Vector2f p = TransformPoint(m_GUIMatrix, point);
    return Vector2f(p.x + top.physicalRect.x + top.scrollOffset.x, p.y + top.physicalRect.y + top.scrollOffset.y);
}

Vector2f GUIClipStack::Clip(const Vector2f& point) const
{
    if (m_Entries.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Entries.back();
    Vector2f p = TransformPoint(m_InverseGUIMatrix, point);
    return Vector2f(p.x - top.physicalRect.x - top.scrollOffset.x, p.y - top.physicalRect.y - top.scrollOffset.y);
}

// Only moves the rect and keeps its size; the GUI matrix is not applied.
GUIRect GUIClipStack::UnclipRect(const GUIRect& r) const
{
    if (m_Entries.empty())
        return GUIRect();
    const GUIClipEntry& top = m_Entries.back();
    return GUIRect(r.x + top.physicalRect.x + top.scrollOffset.x, r.y + top.physicalRect.y + top.scrollOffset.y,
                   r.width, r.height);
}

GUIRect GUIClipStack::ClipRect(const GUIRect& r) const
{
    if (m_Entries.empty())
        return GUIRect();
    const GUIClipEntry& top = m_Entries.back();
    return GUIRect(r.x - top.physicalRect.x - top.accumulatedScrollOffset.x,
                   r.y - top.physicalRect.y - top.accumulatedScrollOffset.y, r.width, r.height);
}

GUIRect GUIClipStack::GetTopRect() const
{
    return m_Entries.empty() ? GUIRect() : m_Entries.back().rect;
}

GUIRect GUIClipStack::GetTopmostRect() const
{
    return m_Entries.empty() ? GUIRect() : m_Entries.back().physicalRect;
}

void GUIClipStack::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverted into a local first, so that a singular matrix leaves both stored matrices
    // unchanged.
    Matrix4x4f inverse;
    if (!Matrix4x4f::Invert_Full(matrix, inverse))
    {
        NORVO_ERROR("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
                    "scale by 0 on Z-axis?");
        return;
    }
    m_GUIMatrix = matrix;
    m_InverseGUIMatrix = inverse;
    if (!m_Entries.empty())
        Apply(event, m_Entries.back());
}
