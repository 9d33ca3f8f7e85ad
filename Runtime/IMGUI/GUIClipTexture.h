#pragma once
// Where the immediate-mode GUI's drawing may land: the current GUI clip rect, which the GUI shaders
// test through the clip texture, and the device matrices that put a clip entry's local pixels on the
// screen. Written on Repaint only; main thread only.
#include "Runtime/IMGUI/GUIRect.h"

class Matrix4x4f;
struct Vector2f;
struct GUIClipEntry;

// Remembers `rect` and maps it onto the inner 14 of the clip texture's 16 texels (the device's built-in
// "_GUIClipTextureMatrix"); a rect without width or height maps everything outside.
void SetGUIClipTextureRect(const GUIRect& rect);
const GUIRect& GetGUIClipTextureRect();

// The device half of applying a clip entry: viewport over the whole target, an orthographic projection
// of the entry's local pixels (y down) through guiMatrix, identity view and world, then the clip rect
// visibleRect. origin and scrollOrigin: the entry's pixel origin and its negated scroll offset, both
// through guiMatrix. Nothing without a device.
void ApplyGUIClipToDevice(const GUIClipEntry& entry, const Matrix4x4f& guiMatrix, const Vector2f& origin,
                          const Vector2f& scrollOrigin, const GUIRect& visibleRect);
