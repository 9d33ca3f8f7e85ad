#pragma once
// Stateless helpers of the managed RectTransformUtility: hit tests of screen points against rect
// transforms, and snapping of points and rects to the screen's pixel grid for pixel-perfect canvases.
// Null arguments are answered, never raised. Main thread only.
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Camera;
class Canvas;
class RectTransform;
class Transform;

// With a camera, the ray through the point against the rect's two triangles; without one (overlay) the
// rect's world x and y as a quad in pixels. A null rect transform contains every point.
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera);
// 0 inside the quad (even-odd test, corners in order), else the distance to its nearest edge, in the
// quad's plane z = 0.
float DistanceToQuad(const Vector3f corners[4], const Vector2f& point);
float DistanceToSegment(const Vector3f& p, const Vector3f& a, const Vector3f& b);
// How far the ancestors' local x and y (element's parent up to, not including, stop) lie from whole pixels
// at scale s, in canvas units; ties round down.
Vector3f PixelSnapOffset(Transform* element, Transform* stop, float scale);
// The point in the element's space moved onto the canvas's pixel grid; unchanged for a null element or
// canvas, a world canvas, a zero scale, a canvas without a rect transform or a singular space.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);
// The rect's edges snapped the same way; (0, 0, 0, 0) for a null rect transform.
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);
