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
            if (!m_Dragging && (offset != Vector2.zero || m_CurrentVelocity != Vector2.zero))
            {
                Vector2 anchored = m_ContentRect.anchoredPosition;
                Vector2 position = anchored;
                for (int axis = 0; axis < 2; ++axis)
                {
                    if (m_BoundsMode == ContentBoundsMode.Springy && offset[axis] != 0f)
                    {
                        float speed = m_CurrentVelocity[axis];
                        position[axis] = Mathf.SmoothDamp(anchored[axis], anchored[axis] + offset[axis], ref speed,
                                                          m_SpringTime, float.PositiveInfinity, dt);
                        m_CurrentVelocity[axis] = speed;
                    }
                    else if (m_KeepsMomentum)
                    {
                        m_CurrentVelocity[axis] *= Mathf.Pow(m_MomentumDecay, dt);
                        if (Mathf.Abs(m_CurrentVelocity[axis]) < 1f)
                            m_CurrentVelocity[axis] = 0f;
                        position[axis] += m_CurrentVelocity[axis] * dt;
                    }
                    else
                    {
                        m_CurrentVelocity[axis] = 0f;
                    }
                }
                if (m_CurrentVelocity != Vector2.zero)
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
                Vector3 measured = (m_ContentRect.anchoredPosition - m_PreviousPosition) / dt;
                Vector3 blended = Vector3.Lerp(m_CurrentVelocity, measured, dt * 10f);
                m_CurrentVelocity = new Vector2(blended.x, blended.y);
            }
            if (m_ViewBounds != m_PreviousViewBounds || m_ContentBounds != m_PreviousContentBounds ||
                m_ContentRect.anchoredPosition != m_PreviousPosition)
            {
                UpdateBars(offset);
                m_PositionChanged.Invoke(normalizedPosition);
                UpdatePrevData();
            }
        }

        // The movement that would bring the content back inside the view after moving it by delta.
        protected Vector2 CalculateOffset(Vector2 delta)
        {
            Vector2 offset = Vector2.zero;
            if (m_BoundsMode == ContentBoundsMode.Free)
                return offset;
            Vector2 min = m_ContentBounds.min;
            Vector2 max = m_ContentBounds.max;
            Vector2 viewMin = m_ViewBounds.min;
            Vector2 viewMax = m_ViewBounds.max;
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

        void UpdateBounds()
        {
            Rect view = viewRect.rect;
            m_ViewBounds = new Bounds(view.center, view.size);
            m_ContentBounds = GetContentBounds();
            if (m_ContentRect == null)
                return;
            // Content smaller than the view is padded to the view's size, growing away from its pivot.
            Vector3 excess = m_ViewBounds.size - m_ContentBounds.size;
            Vector3 centre = m_ContentBounds.center;
            Vector3 size = m_ContentBounds.size;
            Vector2 pivot = m_ContentRect.pivot;
            for (int axis = 0; axis < 2; ++axis)
            {
                if (excess[axis] > 0f)
                {
                    centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
                    size[axis] = m_ViewBounds.size[axis];
                }
            }
            m_ContentBounds.center = centre;
            m_ContentBounds.size = size;
        }

        Bounds GetContentBounds()
        {
            if (m_ContentRect == null)
                return new Bounds();
            m_ContentRect.GetWorldCorners(m_CornerBuffer);
            Matrix4x4 toView = viewRect.worldToLocalMatrix;
            Vector3 min = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
            Vector3 max = new Vector3(float.MinValue, float.MinValue, float.MinValue);
            for (int i = 0; i < 4; ++i)
            {
                Vector3 corner = toView.MultiplyPoint3x4(m_CornerBuffer[i]);
                min = Vector3.Min(corner, min);
                max = Vector3.Max(corner, max);
            }
            Bounds bounds = new Bounds(min, Vector3.zero);
            bounds.Encapsulate(max);
            return bounds;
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
                m_HorizontalBar.value = horizontalNormalizedPosition;
            }
            if (m_VerticalBar != null)
            {
                m_VerticalBar.size = BarSize(1, offset.y);
                m_VerticalBar.value = verticalNormalizedPosition;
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
            float viewSize = m_ViewBounds.size[axis];
            float contentSize = m_ContentBounds.size[axis];
            float viewMin = m_ViewBounds.min[axis];
            float contentMin = m_ContentBounds.min[axis];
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
