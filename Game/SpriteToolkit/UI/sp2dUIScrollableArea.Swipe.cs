using NorvoEngine;

namespace SpriteToolkit
{
    // The swipe: a press on the background starts tracking the finger, a move of more than kSwipeStart
    // along the axis turns it into a swipe (and ends the presses of the buttons in the content), and after
    // the release the content coasts, then springs back into range. SwipeUpdate is subscribed to the
    // manager's input pass exactly while backgroundPressed or swiping is set.
    public partial class sp2dUIScrollableArea
    {
        const float kSwipeStart = 0.02f;        // local units the finger moves before a press is a swipe
        const float kSpringTime = 0.05f;        // seconds, smoothing time of the spring-back
        const float kRestFraction = 0.001f;     // of the visible length per second: slower than this is at rest
        const float kInertiaGain = 20f;         // the last per-update finger move, times the UI delta, times this
        const float kInertiaDecay = 2.5f;       // per second
        const float kSmallestRange = 1.17549435e-38f; // 2^-126: a range this short counts as none

        static readonly Vector3[] unitBoxCorners = {
            new Vector3(-1, -1, -1), new Vector3(1, -1, -1), new Vector3(-1, 1, -1), new Vector3(1, 1, -1),
            new Vector3(-1, -1, 1),  new Vector3(1, -1, 1),  new Vector3(-1, 1, 1),  new Vector3(1, 1, 1),
        };

        bool backgroundPressed;
        bool swiping;
        Vector3 pressStartLocal, prevPressLocal;
        Vector3 contentStartOffset, contentTargetOffset;
        float swipeVelocity;
        float springVelocity;

        public bool IsSwiping { get { return swiping; } }

        // Ends a press or a swipe at once: a value set from outside, a scrollbar scroll or disabling.
        void StopSwipe()
        {
            if (!backgroundPressed && !swiping)
                return;
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            if (manager != null)
                manager.OnInputPass -= SwipeUpdate;
            backgroundPressed = false;
            swiping = false;
        }

        Vector3 TouchLocal()
        {
            return transform.InverseTransformPoint(sp2dUITouchPlacement.TouchWorldPosition(backgroundItem, gameObject));
        }

        void HandleBackgroundDown()
        {
            if (!swipeEnabled || !(contentLength > visibleLength) || contentRoot == null)
                return;
            if (!backgroundPressed && !swiping)
                sp2dUIManager.Instance.OnInputPass += SwipeUpdate;
            pressStartLocal = TouchLocal();
            prevPressLocal = pressStartLocal;
            contentStartOffset = ContentOffset;
            contentTargetOffset = contentStartOffset;
            backgroundPressed = true;
            swipeVelocity = 0f;
        }

        // A press that never became a swipe ends here; a swipe keeps its update for the release animation.
        void HandleBackgroundRelease()
        {
            if (!swipeEnabled)
                return;
            if (backgroundPressed && !swiping)
                sp2dUIManager.Instance.OnInputPass -= SwipeUpdate;
            backgroundPressed = false;
        }

        void TrackSwipe()
        {
            Vector3 touch = TouchLocal();
            Vector3 move = touch - pressStartLocal;
            move.x = -move.x;
            float distance;
            if (axis == ScrollAxis.X)
            {
                distance = move.x;
                swipeVelocity = -(touch.x - prevPressLocal.x);
            }
            else
            {
                distance = move.y;
                swipeVelocity = touch.y - prevPressLocal.y;
            }
            if (!swiping && Mathf.Abs(distance) > kSwipeStart)
            {
                swiping = true;
                sp2dUIManager.Instance.CancelPressesBelow(backgroundItem);
            }
            if (!swiping)
                return;
            Vector3 target = contentStartOffset + move;
            Vector3 current = ContentOffset;
            if (axis == ScrollAxis.X)
                target.y = current.y;
            else
                target.x = current.x;
            target.z = current.z;
            contentTargetOffset = target;
            prevPressLocal = touch;
        }

        void SwipeUpdate()
        {
            if (backgroundPressed)
                TrackSwipe();
            if (!swiping)
                return;
            float pos = axis == ScrollAxis.X ? contentTargetOffset.x : contentTargetOffset.y;
            float min = 0f, max = Range;
            float newPercent = percent;
            float delta = sp2dUIClock.DeltaTime;

            if (backgroundPressed)
            {
                // Rubber band: past an end the content follows the finger at a growing distance.
                if (pos < min)
                {
                    pos += (-pos / visibleLength) / 2f;
                    if (pos > min)
                        pos = min;
                }
                else if (pos > max)
                {
                    pos -= ((pos - max) / visibleLength) / 2f;
                    if (pos < max)
                        pos = max;
                }
            }
            else
            {
                float threshold = visibleLength * kRestFraction;
                if (pos < min || pos > max)
                {
                    float target = pos < min ? min : max;
                    pos = Mathf.SmoothDamp(pos, target, ref springVelocity, kSpringTime, float.PositiveInfinity, delta);
                    if (Mathf.Abs(springVelocity) < threshold)
                    {
                        pos = target;
                        springVelocity = 0f;
                    }
                    swipeVelocity = 0f;
                }
                else if (swipeVelocity != 0f)
                {
                    pos += swipeVelocity * delta * kInertiaGain;
                    if (swipeVelocity > threshold || swipeVelocity < -threshold)
                        swipeVelocity = Mathf.Lerp(swipeVelocity, 0f, delta * kInertiaDecay);
                    else
                        swipeVelocity = 0f;
                }
                else
                {
                    swiping = false;
                    sp2dUIManager.Instance.OnInputPass -= SwipeUpdate;
                }
            }
            if (axis == ScrollAxis.X)
                contentTargetOffset.x = pos;
            else
                contentTargetOffset.y = pos;
            newPercent = max > kSmallestRange ? pos / max : 0f;

            if (newPercent != percent)
            {
                percent = newPercent;
                ContentOffset = contentTargetOffset;
                if (onScroll != null)
                    onScroll(this);
                SendScrollMessage();
            }
            if (scrollbar != null)
            {
                Vector3 offset = ContentOffset;
                float along = axis == ScrollAxis.X ? offset.x : offset.y;
                scrollbar.SetValueWithoutEvent(max > kSmallestRange ? along / max : 0f);
            }
        }

        // The content's length along the axis from the meshes under the content root (the root's origin
        // included); 90 % of the window when there is none. Inactive children do not count.
        public float MeasureContent()
        {
            if (contentRoot == null)
            {
                Debug.LogError(sp2dUIConstants.kNoContentToMeasure + name);
                return visibleLength * 0.9f;
            }
            float big = float.MaxValue;
            Vector3[] bounds = { new Vector3(big, big, big), new Vector3(-big, -big, -big) };
            Transform root = contentRoot.transform;
            AccumulateMeshBounds(root.worldToLocalMatrix, bounds, root);
            if (bounds[0] == new Vector3(big, big, big) || bounds[1] == new Vector3(-big, -big, -big))
            {
                Debug.LogError(sp2dUIConstants.kNoContentToMeasure + name);
                return visibleLength * 0.9f;
            }
            bounds[0] = Vector3.Min(bounds[0], Vector3.zero);
            bounds[1] = Vector3.Max(bounds[1], Vector3.zero);
            return axis == ScrollAxis.Y ? bounds[1].y - bounds[0].y : bounds[1].x - bounds[0].x;
        }

        static void AccumulateMeshBounds(Matrix4x4 rootWorldToLocal, Vector3[] bounds, Transform t)
        {
            var filter = t.GetComponent<MeshFilter>();
            if (filter != null && filter.sharedMesh != null)
            {
                Bounds b = filter.sharedMesh.bounds;
                Matrix4x4 m = rootWorldToLocal * t.localToWorldMatrix;
                foreach (Vector3 c in unitBoxCorners)
                {
                    Vector3 p = m.MultiplyPoint(b.center + Vector3.Scale(b.extents, c));
                    bounds[0] = Vector3.Min(bounds[0], p);
                    bounds[1] = Vector3.Max(bounds[1], p);
                }
            }
            for (int i = 0; i < t.childCount; ++i)
            {
                Transform child = t.GetChild(i);
                if (child.gameObject.activeSelf)
                    AccumulateMeshBounds(rootWorldToLocal, bounds, child);
            }
        }
    }
}
