// The scroll area's bounds and movement: bounds in the view's local space, the offset that brings the content
// back inside the view, the rubber band of drags past an edge, and the per-frame spring and momentum steps.
namespace NorvoEngine.UI
{
    public partial class ScrollArea
    {
        // Share of the view a drag past an edge approaches but never reaches.
        const float kRubberStiffness = 0.55f;
        // Set normalised positions closer than this to the current one are ignored, so that a bar that
        // follows the content does not push it back by rounding.
        const float kPositionTolerance = 0.01f;

        protected virtual void LateUpdate()
        {
            if (m_ContentRect == null)
                return;
            EnsureLayoutHasRebuilt();
            UpdateBounds();
            float dt = Time.unscaledDeltaTime;
            Vector2 offset = CalculateOffset(Vector2.zero);
            m_ContentPosition = m_ContentRect.anchoredPosition;
            if (!m_Dragging && (Differs(offset, Vector2.zero) || Differs(m_CurrentVelocity, Vector2.zero)))
            {
                Vector2 anchored = m_ContentPosition;
                float speedX = m_CurrentVelocity.x, speedY = m_CurrentVelocity.y;
                Vector2 position = new Vector2(StepAxis(anchored.x, offset.x, ref speedX, dt),
                                               StepAxis(anchored.y, offset.y, ref speedY, dt));
                m_CurrentVelocity = new Vector2(speedX, speedY);
                if (Differs(m_CurrentVelocity, Vector2.zero))
                {
                    if (m_BoundsMode == ContentBoundsMode.Hard)
                    {
                        offset = CalculateOffset(position - anchored);
                        position += offset;
                    }
                    SetContentAnchoredPosition(position);
                }
            }
            if (m_Dragging && m_KeepsMomentum && dt > 0f)
            {
                Vector3 measured = (m_ContentPosition - m_PreviousPosition) / dt;
                Vector3 blended = Vector3.Lerp(m_CurrentVelocity, measured, dt * 10f);
                m_CurrentVelocity = new Vector2(blended.x, blended.y);
            }
            if (Differs(m_ViewBounds, m_PreviousViewBounds) || Differs(m_ContentBounds, m_PreviousContentBounds) ||
                Differs(m_ContentPosition, m_PreviousPosition))
            {
                // The bounds are this frame's: the bars and the listeners get them without measuring again.
                UpdateBars(offset);
                m_PositionChanged.Invoke(MeasuredNormalizedPositions());
                m_PreviousPosition = m_ContentPosition;
                m_PreviousViewBounds = m_ViewBounds;
                m_PreviousContentBounds = m_ContentBounds;
            }
        }

        // The engine's vector and bounds inequality (a squared distance of at least 1e-10), in floats: the
        // operators cost more than the rest of the frame step's arithmetic.
        static bool Differs(Vector2 a, Vector2 b)
        {
            float dx = a.x - b.x, dy = a.y - b.y;
            return dx * dx + dy * dy >= 9.99999944E-11f;
        }

        static bool Differs(Vector3 a, Vector3 b)
        {
            float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
            return dx * dx + dy * dy + dz * dz >= 9.99999944E-11f;
        }

        static bool Differs(Bounds a, Bounds b) { return Differs(a.center, b.center) || Differs(a.extents, b.extents); }

        // One axis of the frame step: the spring back over an edge, else the fling's decay (stopped below one
        // unit per second), else no movement. Returns the axis's new position.
        float StepAxis(float anchored, float offset, ref float speed, float dt)
        {
            if (m_BoundsMode == ContentBoundsMode.Springy && offset != 0f)
                return Mathf.SmoothDamp(anchored, anchored + offset, ref speed, m_SpringTime, float.PositiveInfinity, dt);
            if (!m_KeepsMomentum)
            {
                speed = 0f;
                return anchored;
            }
            // An axis at rest stays at rest without the power (which costs more than the rest of the step).
            if (speed != 0f)
                speed *= Mathf.Pow(m_MomentumDecay, dt);
            if (Mathf.Abs(speed) < 1f)
                speed = 0f;
            return anchored + speed * dt;
        }

        // The movement that would bring the content back inside the view after moving it by delta.
        protected Vector2 CalculateOffset(Vector2 delta)
        {
            Vector2 offset = Vector2.zero;
            if (m_BoundsMode == ContentBoundsMode.Free)
                return offset;
            // The bounds' corners worked out in floats: the frame step calls this, and the vector operators cost
            // more than its arithmetic.
            Vector3 centre = m_ContentBounds.center, extents = m_ContentBounds.extents;
            Vector3 viewCentre = m_ViewBounds.center, viewExtents = m_ViewBounds.extents;
            Vector2 min = new Vector2(centre.x - extents.x, centre.y - extents.y);
            Vector2 max = new Vector2(centre.x + extents.x, centre.y + extents.y);
            Vector2 viewMin = new Vector2(viewCentre.x - viewExtents.x, viewCentre.y - viewExtents.y);
            Vector2 viewMax = new Vector2(viewCentre.x + viewExtents.x, viewCentre.y + viewExtents.y);
            if (m_ScrollsHorizontally)
            {
                min.x += delta.x;
                max.x += delta.x;
                if (min.x > viewMin.x)
                    offset.x = viewMin.x - min.x;
                else if (max.x < viewMax.x)
                    offset.x = viewMax.x - max.x;
            }
            if (m_ScrollsVertically)
            {
                min.y += delta.y;
                max.y += delta.y;
                if (max.y < viewMax.y)
                    offset.y = viewMax.y - max.y;
                else if (min.y > viewMin.y)
                    offset.y = viewMin.y - min.y;
            }
            return offset;
        }

        // How far content dragged overStretch past an edge shows past it; always less than viewSize.
        protected static float RubberDelta(float overStretch, float viewSize)
        {
            // A view of no size has nothing to stretch over (and would divide by zero).
            if (!(viewSize > 0f))
                return 0f;
            float sign = overStretch >= 0f ? 1f : -1f;
            return (1f - 1f / (Mathf.Abs(overStretch) * kRubberStiffness / viewSize + 1f)) * viewSize * sign;
        }

        void EnsureLayoutHasRebuilt()
        {
            if (!m_LayoutSeen && !CanvasRebuildRegistry.IsRebuildingLayout())
                Canvas.ForceUpdateCanvases();
        }

        // Measures the view and the content in the view's local space.
        void UpdateBounds()
        {
            Rect view = viewRect.rect;
            m_ViewBounds = new Bounds(view.center, view.size);
            if (m_ContentRect == null)
            {
                m_ContentBounds = new Bounds();
                return;
            }
            m_ViewFromWorld = viewRect.worldToLocalMatrix;
            m_ContentLocalRect = m_ContentRect.rect;
            MeasureMovedContent();
        }

        // The content's bounds again after it moved, with the view and both sizes as last measured: only the
        // content's own transform is read. A frame step measures four times over a fling, so this keeps it to
        // one read of the engine where a full measure makes four.
        void MeasureMovedContent()
        {
            Matrix4x4 v = m_ViewFromWorld;
            Matrix4x4 c = m_ContentRect.localToWorldMatrix;
            // The rows of view-from-content for x, y and z, less the columns a flat rect never uses (its z is 0).
            float xx = v.m00 * c.m00 + v.m01 * c.m10 + v.m02 * c.m20 + v.m03 * c.m30;
            float xy = v.m00 * c.m01 + v.m01 * c.m11 + v.m02 * c.m21 + v.m03 * c.m31;
            float xw = v.m00 * c.m03 + v.m01 * c.m13 + v.m02 * c.m23 + v.m03 * c.m33;
            float yx = v.m10 * c.m00 + v.m11 * c.m10 + v.m12 * c.m20 + v.m13 * c.m30;
            float yy = v.m10 * c.m01 + v.m11 * c.m11 + v.m12 * c.m21 + v.m13 * c.m31;
            float yw = v.m10 * c.m03 + v.m11 * c.m13 + v.m12 * c.m23 + v.m13 * c.m33;
            float zx = v.m20 * c.m00 + v.m21 * c.m10 + v.m22 * c.m20 + v.m23 * c.m30;
            float zy = v.m20 * c.m01 + v.m21 * c.m11 + v.m22 * c.m21 + v.m23 * c.m31;
            float zw = v.m20 * c.m03 + v.m21 * c.m13 + v.m22 * c.m23 + v.m23 * c.m33;
            Rect local = m_ContentLocalRect;
            float left = local.xMin, right = local.xMax, bottom = local.yMin, top = local.yMax;
            // Each coordinate's extremes over the four corners: the larger and smaller of its two terms' ends.
            float minX = xw + Mathf.Min(xx * left, xx * right) + Mathf.Min(xy * bottom, xy * top);
            float maxX = xw + Mathf.Max(xx * left, xx * right) + Mathf.Max(xy * bottom, xy * top);
            float minY = yw + Mathf.Min(yx * left, yx * right) + Mathf.Min(yy * bottom, yy * top);
            float maxY = yw + Mathf.Max(yx * left, yx * right) + Mathf.Max(yy * bottom, yy * top);
            float minZ = zw + Mathf.Min(zx * left, zx * right) + Mathf.Min(zy * bottom, zy * top);
            float maxZ = zw + Mathf.Max(zx * left, zx * right) + Mathf.Max(zy * bottom, zy * top);
            Vector3 size = new Vector3(maxX - minX, maxY - minY, maxZ - minZ);
            Vector3 centre = new Vector3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (minZ + maxZ) * 0.5f);
            // Content smaller than the view is padded to the view's size, growing away from its pivot.
            Vector3 viewSize = m_ViewBounds.size;
            if (viewSize.x > size.x || viewSize.y > size.y)
            {
                Vector2 pivot = m_ContentRect.pivot;
                if (viewSize.x > size.x)
                {
                    centre.x -= (viewSize.x - size.x) * (pivot.x - 0.5f);
                    size.x = viewSize.x;
                }
                if (viewSize.y > size.y)
                {
                    centre.y -= (viewSize.y - size.y) * (pivot.y - 0.5f);
                    size.y = viewSize.y;
                }
            }
            m_ContentBounds = new Bounds(centre, size);
        }

        void UpdatePrevData()
        {
            m_PreviousPosition = m_ContentRect == null ? Vector2.zero : m_ContentRect.anchoredPosition;
            m_PreviousViewBounds = m_ViewBounds;
            m_PreviousContentBounds = m_ContentBounds;
        }

        void UpdateBars(Vector2 offset)
        {
            if (m_HorizontalBar != null)
            {
                m_HorizontalBar.size = BarSize(0, offset.x);
                m_HorizontalBar.value = MeasuredNormalizedPosition(0);
            }
            if (m_VerticalBar != null)
            {
                m_VerticalBar.size = BarSize(1, offset.y);
                m_VerticalBar.value = MeasuredNormalizedPosition(1);
            }
        }

        // The share of the content the view shows, less whatever is pulled past an edge.
        float BarSize(int axis, float offset)
        {
            float contentSize = m_ContentBounds.size[axis];
            if (!(contentSize > 0f))
                return 1f;
            return Mathf.Clamp01((m_ViewBounds.size[axis] - Mathf.Abs(offset)) / contentSize);
        }

        float NormalizedPositionOn(int axis)
        {
            UpdateBounds();
            return MeasuredNormalizedPosition(axis);
        }

        // From the bounds as last measured.
        float MeasuredNormalizedPosition(int axis)
        {
            Vector2 both = MeasuredNormalizedPositions();
            return axis == 0 ? both.x : both.y;
        }

        // Both axes at once, in floats: the frame step reports them every frame the content moves.
        Vector2 MeasuredNormalizedPositions()
        {
            Vector3 centre = m_ContentBounds.center, extents = m_ContentBounds.extents;
            Vector3 viewCentre = m_ViewBounds.center, viewExtents = m_ViewBounds.extents;
            return new Vector2(NormalizedOn(viewCentre.x, viewExtents.x, centre.x, extents.x),
                               NormalizedOn(viewCentre.y, viewExtents.y, centre.y, extents.y));
        }

        static float NormalizedOn(float viewCentre, float viewExtent, float centre, float extent)
        {
            float viewSize = viewExtent * 2f, contentSize = extent * 2f;
            float viewMin = viewCentre - viewExtent, contentMin = centre - extent;
            if (viewSize < contentSize)
                return (viewMin - contentMin) / (contentSize - viewSize);
            return viewMin > contentMin ? 1f : 0f;
        }

        void SetNormalizedPosition(float value, int axis)
        {
            // A bar may report before the area has content to move.
            if (m_ContentRect == null)
                return;
            EnsureLayoutHasRebuilt();
            UpdateBounds();
            float hidden = m_ContentBounds.size[axis] - m_ViewBounds.size[axis];
            float wantedMin = m_ViewBounds.min[axis] - value * hidden;
            Vector3 local = m_ContentRect.localPosition;
            float newLocal = local[axis] + wantedMin - m_ContentBounds.min[axis];
            if (Mathf.Abs(local[axis] - newLocal) > kPositionTolerance)
            {
                local[axis] = newLocal;
                m_ContentRect.localPosition = local;
                m_CurrentVelocity[axis] = 0f;
                UpdateBounds();
            }
        }
    }
}
