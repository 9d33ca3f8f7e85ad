#pragma once
// The clip stack of the immediate-mode GUI: each nested group, window or scroll view maps its local space
// onto the screen and clips to its parent. Pushes and pops keep the current event's mouse position in
// the top clip's local space. Misuse is logged and leaves the stack usable. Main thread only.
//
// The device side of applying a clip on Repaint (viewport, projection, clip-texture matrix) belongs to
// the drawing resources; this stack keeps the values they read (the visible rect, the GUI matrix).
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/IMGUI/GUIRect.h"

struct InputEvent;

struct GUIClipEntry
{
    GUIRect physicalRect;             // absolute, clipped to the parent
    GUIRect rect;                     // as pushed, in the parent's local space
    Vector2f scrollOffset;            //
    Vector2f accumulatedScrollOffset; // the parent's plus this one
    Vector2f renderOffset;
};

class GUIClipStack
{
  public:
    GUIClipStack();

    // Root clip for an OnGUI call; local space equals screen space there.
    void Begin(InputEvent& event);
    // Checks the balance (unless the event is Ignore or Used), drops the root and restores the event's
    // screen-space mouse position and delta.
    void End(InputEvent& event);
    void Clear() { m_Entries.clear(); }
    void Push(InputEvent& event, const GUIRect& rect, const Vector2f& scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    void Reapply(InputEvent& event);

    Vector2f Unclip(const Vector2f& point) const;
    Vector2f Clip(const Vector2f& point) const;
    GUIRect UnclipRect(const GUIRect& rect) const;
    GUIRect ClipRect(const GUIRect& rect) const;
    GUIRect GetTopRect() const;
    GUIRect GetTopmostRect() const;
    // A singular matrix is refused with a logged error.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_GUIMatrix; }

    const GUIRect& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInside() const { return m_MouseInside; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    int GetCount() const { return static_cast<int>(m_Entries.size()); }

  private:
    void Apply(InputEvent& event, const GUIClipEntry& entry);
    void UpdateMouse(InputEvent& event, const GUIClipEntry& entry);

    std::vector<GUIClipEntry> m_Entries;
    Matrix4x4f m_GUIMatrix;
    Matrix4x4f m_InverseGUIMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    GUIRect m_VisibleRect;
    bool m_MouseInside = false;
};
