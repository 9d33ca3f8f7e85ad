using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Scrolls a content object along one axis inside a fixed window, in world units of the area's local
    // space: swiped by a finger on the background item (rubber band past the ends, inertia and spring-back
    // after release), stepped by the wheel while hovered, and linked both ways to an optional scrollbar.
    // The value runs from 0 (start) to 1 (end). Per-frame work runs only while needed, through the UI
    // manager's input pass. Main thread only.
    public partial class sp2dUIScrollableArea : MonoBehaviour
    {
        public enum ScrollAxis
        {
            X = 0,
            Y = 1,
        }

        const float kWheelStep = 0.1f;

        public GameObject contentRoot;
        public sp2dUIScrollbar scrollbar;
        public sp2dUIItem backgroundItem;
        public sp2dUIFrame viewportLayout;
        public sp2dUIArrangingFrame contentLayout;
        public string scrollMessage = "";
        public float contentLength = 1f;
        public float visibleLength = 1f;
        public ScrollAxis axis = ScrollAxis.Y;
        public bool swipeEnabled = true;
        public bool wheelEnabled = true;

        bool wheelListening;
        float percent;
        Action<sp2dUIScrollableArea> onScroll;

        public event Action<sp2dUIScrollableArea> OnScroll
        {
            add { lock (this) onScroll += value; }
            remove { lock (this) onScroll -= value; }
        }

        public float ContentLength
        {
            get { return contentLength; }
            set { ApplyLengths(contentLength, value, visibleLength, visibleLength); }
        }

        public float VisibleLength
        {
            get { return visibleLength; }
            set { ApplyLengths(contentLength, contentLength, visibleLength, value); }
        }

        public sp2dUIFrame ViewportLayout
        {
            get { return viewportLayout; }
            set
            {
                if (viewportLayout == value)
                    return;
                if (viewportLayout != null)
                    viewportLayout.OnResized -= HandleViewportReshape;
                viewportLayout = value;
                if (viewportLayout != null)
                    viewportLayout.OnResized += HandleViewportReshape;
            }
        }

        public sp2dUIArrangingFrame ContentLayout
        {
            get { return contentLayout; }
            set
            {
                if (contentLayout == value)
                    return;
                if (contentLayout != null)
                    contentLayout.OnContentChanged -= HandleContentChanged;
                contentLayout = value;
                if (contentLayout != null)
                    contentLayout.OnContentChanged += HandleContentChanged;
            }
        }

        public GameObject SendMessageTarget
        {
            get { return backgroundItem != null ? backgroundItem.sendMessageTarget : null; }
            set
            {
                if (backgroundItem != null && backgroundItem.sendMessageTarget != value)
                    backgroundItem.sendMessageTarget = value;
            }
        }

        // A positive offset moves the content towards its end: left on X, up on Y.
        public Vector3 ContentOffset
        {
            get
            {
                Vector3 local = contentRoot.transform.localPosition;
                return new Vector3(-local.x, local.y, local.z);
            }
            set { contentRoot.transform.localPosition = new Vector3(-value.x, value.y, value.z); }
        }

        // The length the content can move; 0 or less when it fits in the window.
        float Range { get { return contentLength - visibleLength; } }

        public float Value
        {
            get { return Mathf.Clamp01(percent); }
            set
            {
                float v = Mathf.Clamp(value, 0f, 1f);
                if (v != percent)
                {
                    percent = v;
                    if (onScroll != null)
                        onScroll(this);
                    StopSwipe();
                    SendScrollMessage();
                }
                if (scrollbar != null)
                    scrollbar.SetValueWithoutEvent(percent);
                ApplyContentOffset();
            }
        }

        public void SetValueWithoutEvent(float value)
        {
            percent = Mathf.Clamp(value, 0f, 1f);
            if (scrollbar != null)
                scrollbar.SetValueWithoutEvent(percent);
            ApplyContentOffset();
        }

        void OnEnable()
        {
            if (scrollbar != null)
                scrollbar.OnScroll += HandleScrollbarScroll;
            if (backgroundItem != null)
            {
                backgroundItem.OnDown += HandleBackgroundDown;
                backgroundItem.OnRelease += HandleBackgroundRelease;
                backgroundItem.OnHoverOver += HandleBackgroundHoverOver;
                backgroundItem.OnHoverOut += HandleBackgroundHoverOut;
            }
            if (viewportLayout != null)
                viewportLayout.OnResized += HandleViewportReshape;
            if (contentLayout != null)
                contentLayout.OnContentChanged += HandleContentChanged;
        }

        void OnDisable()
        {
            if (scrollbar != null)
                scrollbar.OnScroll -= HandleScrollbarScroll;
            if (backgroundItem != null)
            {
                backgroundItem.OnDown -= HandleBackgroundDown;
                backgroundItem.OnRelease -= HandleBackgroundRelease;
                backgroundItem.OnHoverOver -= HandleBackgroundHoverOver;
                backgroundItem.OnHoverOut -= HandleBackgroundHoverOut;
            }
            if (wheelListening)
            {
                sp2dUIManager manager = sp2dUIManager.ExistingInstance;
                if (manager != null)
                    manager.OnScrollWheel -= HandleScrollWheel;
                wheelListening = false;
            }
            StopSwipe();
            if (viewportLayout != null)
                viewportLayout.OnResized -= HandleViewportReshape;
            if (contentLayout != null)
                contentLayout.OnContentChanged -= HandleContentChanged;
            swipeVelocity = 0f;
        }

        void Start() { UpdateScrollbarVisibility(); }

        void ApplyContentOffset()
        {
            if (contentRoot == null)
                return;
            Vector3 offset = ContentOffset;
            float p = Range * Value;
            if (p < 0f)
                p = 0f;
            if (axis == ScrollAxis.X)
                offset.x = p;
            else
                offset.y = p;
            ContentOffset = offset;
        }

        void SendScrollMessage()
        {
            GameObject target = SendMessageTarget;
            if (target != null && !string.IsNullOrEmpty(scrollMessage))
                target.SendMessage(scrollMessage, this, SendMessageOptions.RequireReceiver);
        }

        // Keeps the content where it is in world units while the lengths change.
        void ApplyLengths(float oldContent, float newContent, float oldVisible, float newVisible)
        {
            float newRange = newContent - newVisible;
            float v = newRange != 0f ? (oldContent - oldVisible) * Value / newRange : 0f;
            contentLength = newContent;
            visibleLength = newVisible;
            UpdateScrollbarVisibility();
            Value = v;
        }

        void UpdateScrollbarVisibility()
        {
            bool wanted = visibleLength < contentLength;
            if (scrollbar != null && scrollbar.gameObject.activeSelf != wanted)
                scrollbar.gameObject.SetActive(wanted);
        }

        void HandleViewportReshape(Vector3 minChange, Vector3 maxChange)
        {
            VisibleLength = visibleLength + (axis == ScrollAxis.X ? maxChange.x - minChange.x : maxChange.y - minChange.y);
        }

        void HandleContentChanged()
        {
            if (contentLayout != null)
                ContentLength = axis == ScrollAxis.X ? contentLayout.InnerSize.x : contentLayout.InnerSize.y;
        }

        void HandleScrollbarScroll(sp2dUIScrollbar bar)
        {
            Value = bar.Value;
            StopSwipe();
        }

        void HandleBackgroundHoverOver()
        {
            if (!wheelEnabled)
                return;
            if (!wheelListening)
                sp2dUIManager.Instance.OnScrollWheel += HandleScrollWheel;
            wheelListening = true;
        }

        void HandleBackgroundHoverOut()
        {
            if (!wheelListening)
                return;
            sp2dUIManager.Instance.OnScrollWheel -= HandleScrollWheel;
            wheelListening = false;
        }

        void HandleScrollWheel(float delta)
        {
            if (delta > 0f)
            {
                if (scrollbar != null)
                    scrollbar.ScrollUpFixed();
                else
                    Value = Value - kWheelStep;
            }
            else if (delta < 0f)
            {
                if (scrollbar != null)
                    scrollbar.ScrollDownFixed();
                else
                    Value = Value + kWheelStep;
            }
        }
    }
}
