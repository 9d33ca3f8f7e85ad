using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shows and sets a value from 0 to 1 along one axis: a press on the track jumps the thumb's origin under
    // the finger, the thumb drags, the up and down buttons step and repeat while held, the wheel steps while
    // the pointer hovers over the track, and an optional fill bar mirrors the value. A scroll area links to
    // it through OnScroll and SetValueWithoutEvent. Main thread only.
    public class sp2dUIScrollbar : MonoBehaviour
    {
        public enum ScrollAxis
        {
            X = 0,
            Y = 1,
        }

        const float kBaseStep = 0.1f;
        // Seconds of real time: the first repeat of a held button, then each further one.
        const float kFirstRepeatDelay = 0.55f;
        const float kRepeatInterval = 0.45f;

        public sp2dUIItem trackItem;
        public sp2dUIItem thumbItem;
        public Transform thumbTransform;
        public sp2dUIItem upButton;
        public sp2dUIItem downButton;
        public sp2dUIFillBar fillBar;
        public sp2dUIFrame layout;
        public string scrollMessage = "";
        public float trackLength;
        public float thumbLength;
        public float stepScale = 1f;
        public bool wheelEnabled = true;
        public ScrollAxis axis = ScrollAxis.Y;

        sp2dUIHoverItem upHover, downHover;
        bool thumbHeld, wheelListening;
        float percent;
        Vector3 dragOffset;
        int upDownState; // 0 none, -1 the up button held, 1 the down button held
        float upDownPressTime;
        float repeatCount;
        Action<sp2dUIScrollbar> onScroll;

        public event Action<sp2dUIScrollbar> OnScroll
        {
            add { lock (this) onScroll += value; }
            remove { lock (this) onScroll -= value; }
        }

        public float BaseStep { get { return kBaseStep; } }

        public sp2dUIFrame Layout
        {
            get { return layout; }
            set
            {
                if (layout == value)
                    return;
                if (layout != null)
                    layout.OnResized -= HandleLayoutReshape;
                layout = value;
                if (layout != null)
                    layout.OnResized += HandleLayoutReshape;
            }
        }

        public GameObject SendMessageTarget
        {
            get { return trackItem != null ? trackItem.sendMessageTarget : null; }
            set
            {
                if (trackItem != null && trackItem.sendMessageTarget != value)
                    trackItem.sendMessageTarget = value;
            }
        }

        // Every set raises OnScroll and sends the message, also when the value did not change.
        public float Value
        {
            get { return percent; }
            set
            {
                percent = Mathf.Clamp(value, 0f, 1f);
                if (onScroll != null)
                    onScroll(this);
                SetThumbPosition();
                GameObject target = SendMessageTarget;
                if (target != null && !string.IsNullOrEmpty(scrollMessage))
                    target.SendMessage(scrollMessage, this, SendMessageOptions.RequireReceiver);
            }
        }

        public void SetValueWithoutEvent(float value)
        {
            percent = Mathf.Clamp(value, 0f, 1f);
            SetThumbPosition();
        }

        public void ScrollUpFixed() { ScrollByStep(-1); }
        public void ScrollDownFixed() { ScrollByStep(1); }

        void Awake()
        {
            if (upButton != null)
                upHover = upButton.GetComponent<sp2dUIHoverItem>();
            if (downButton != null)
                downHover = downButton.GetComponent<sp2dUIHoverItem>();
        }

        void Start() { SetThumbPosition(); }

        void OnEnable()
        {
            if (trackItem != null)
            {
                trackItem.OnDown += HandleTrackDown;
                trackItem.OnHoverOver += HandleTrackHoverOver;
                trackItem.OnHoverOut += HandleTrackHoverOut;
            }
            if (thumbItem != null)
            {
                thumbItem.OnDown += HandleThumbDown;
                thumbItem.OnRelease += HandleThumbRelease;
            }
            // OnUp also comes when the finger slides off a button, so sliding off stops the repeat.
            if (upButton != null)
            {
                upButton.OnDown += HandleUpPress;
                upButton.OnUp += HandleUpDownEnd;
            }
            if (downButton != null)
            {
                downButton.OnDown += HandleDownPress;
                downButton.OnUp += HandleUpDownEnd;
            }
            if (layout != null)
                layout.OnResized += HandleLayoutReshape;
        }

        void OnDisable()
        {
            if (trackItem != null)
            {
                trackItem.OnDown -= HandleTrackDown;
                trackItem.OnHoverOver -= HandleTrackHoverOver;
                trackItem.OnHoverOut -= HandleTrackHoverOut;
            }
            if (thumbItem != null)
            {
                thumbItem.OnDown -= HandleThumbDown;
                thumbItem.OnRelease -= HandleThumbRelease;
            }
            if (upButton != null)
            {
                upButton.OnDown -= HandleUpPress;
                upButton.OnUp -= HandleUpDownEnd;
            }
            if (downButton != null)
            {
                downButton.OnDown -= HandleDownPress;
                downButton.OnUp -= HandleUpDownEnd;
            }
            sp2dUIManager manager = sp2dUIManager.ExistingInstance;
            if (thumbHeld)
            {
                if (manager != null)
                    manager.OnInputPass -= ThumbDragUpdate;
                thumbHeld = false;
            }
            if (wheelListening)
            {
                if (manager != null)
                    manager.OnScrollWheel -= HandleScrollWheel;
                wheelListening = false;
            }
            if (upDownState != 0)
            {
                if (manager != null)
                    manager.OnInputPass -= RepeatUpdate;
                upDownState = 0;
            }
            if (layout != null)
                layout.OnResized -= HandleLayoutReshape;
        }

        // The thumb's travel; 0 when the thumb fills the track, where every value leaves it at its origin.
        float Travel { get { return trackLength - thumbLength; } }

        void SetThumbPosition()
        {
            if (thumbTransform != null)
            {
                float d = Travel * percent;
                Vector3 local = thumbTransform.localPosition;
                if (axis == ScrollAxis.X)
                    local.x = d;
                else
                    local.y = -d;
                thumbTransform.localPosition = local;
            }
            if (fillBar != null)
                fillBar.Value = percent;
        }

        Vector3 TouchWorldPosition(sp2dUIItem item)
        {
            return sp2dUITouchPlacement.TouchWorldPosition(item, gameObject);
        }

        void ScrollToWorldPosition(Vector3 world)
        {
            if (thumbTransform == null)
            {
                Debug.LogError(sp2dUIConstants.kScrollbarWithoutThumb + name);
                return;
            }
            Transform space = thumbTransform.parent;
            Vector3 local = space != null ? space.InverseTransformPoint(world) : world;
            float along = axis == ScrollAxis.X ? local.x : -local.y;
            Value = Travel != 0f ? along / Travel : 0f;
        }

        void HandleTrackDown()
        {
            ScrollToWorldPosition(TouchWorldPosition(trackItem));
        }

        void HandleTrackHoverOver()
        {
            if (!wheelEnabled)
                return;
            if (!wheelListening)
                sp2dUIManager.Instance.OnScrollWheel += HandleScrollWheel;
            wheelListening = true;
        }

        void HandleTrackHoverOut()
        {
            if (!wheelListening)
                return;
            sp2dUIManager.Instance.OnScrollWheel -= HandleScrollWheel;
            wheelListening = false;
        }

        void HandleScrollWheel(float delta)
        {
            if (delta > 0f)
                ScrollUpFixed();
            else if (delta < 0f)
                ScrollDownFixed();
        }

        void HandleThumbDown()
        {
            if (!thumbHeld)
                sp2dUIManager.Instance.OnInputPass += ThumbDragUpdate;
            thumbHeld = true;
            dragOffset = thumbItem.transform.position - TouchWorldPosition(thumbItem);
            dragOffset.z = 0f;
            SetHoverIfPresent(upHover, true);
            SetHoverIfPresent(downHover, true);
        }

        void ThumbDragUpdate() { ScrollToWorldPosition(TouchWorldPosition(thumbItem) + dragOffset); }

        void HandleThumbRelease()
        {
            if (thumbHeld)
                sp2dUIManager.Instance.OnInputPass -= ThumbDragUpdate;
            thumbHeld = false;
            SetHoverIfPresent(upHover, false);
            SetHoverIfPresent(downHover, false);
        }

        static void SetHoverIfPresent(sp2dUIHoverItem hover, bool over)
        {
            if (hover != null)
                hover.IsOver = over;
        }

        void HandleUpPress() { StartHold(-1); }
        void HandleDownPress() { StartHold(1); }

        void StartHold(int direction)
        {
            upDownPressTime = Time.realtimeSinceStartup;
            repeatCount = 0f;
            if (upDownState == 0)
                sp2dUIManager.Instance.OnInputPass += RepeatUpdate;
            upDownState = direction;
            ScrollByStep(direction);
        }

        void HandleUpDownEnd()
        {
            if (upDownState == 0)
                return;
            sp2dUIManager.Instance.OnInputPass -= RepeatUpdate;
            upDownState = 0;
        }

        // At most one step per update: the first 0.55 s after the press, then every 0.45 s.
        void RepeatUpdate()
        {
            float elapsed = Time.realtimeSinceStartup - upDownPressTime;
            float interval = repeatCount == 0f ? kFirstRepeatDelay : kRepeatInterval;
            if (elapsed <= interval)
                return;
            repeatCount += 1f;
            upDownPressTime += interval;
            ScrollByStep(upDownState);
        }

        // A vertical bar's down button raises the value; a horizontal bar's lowers it.
        void ScrollByStep(int direction)
        {
            float step = kBaseStep * direction * stepScale;
            Value = axis == ScrollAxis.X ? percent - step : percent + step;
        }

        void HandleLayoutReshape(Vector3 minChange, Vector3 maxChange)
        {
            trackLength += axis == ScrollAxis.X ? maxChange.x - minChange.x : maxChange.y - minChange.y;
        }
    }
}
