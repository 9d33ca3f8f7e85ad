// Groups, scrollbars and scroll views: the controls that clip their contents or move what they show.
using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    public partial class GUI
    {
        // One scroll view's state, kept under its control id so the view survives between events.
        internal class ScrollViewState
        {
            public Rect position;
            public Rect visibleRect;
            public Rect viewRect;
            public Vector2 scrollPosition;
            public bool apply;
            public bool hasScrollTo = false;

            public void ScrollTo(Rect position) { ScrollTowards(position, float.PositiveInfinity); }

            public bool ScrollTowards(Rect position, float maxDelta)
            {
                Vector2 d = ScrollNeeded(position);
                if (d.sqrMagnitude < 0.0001f)
                    return false;
                if (maxDelta == 0)
                    return true;
                if (d.magnitude > maxDelta)
                    d = d.normalized * maxDelta;
                scrollPosition += d;
                apply = true;
                return true;
            }

            Vector2 ScrollNeeded(Rect position)
            {
                Rect visible = visibleRect;
                visible.x += scrollPosition.x;
                visible.y += scrollPosition.y;
                // A rectangle larger than the view is shrunk about its centre, so scrolling centres it.
                float excess = position.width - visibleRect.width;
                if (excess > 0)
                {
                    position.width -= excess;
                    position.x += excess * 0.5f;
                }
                excess = position.height - visibleRect.height;
                if (excess > 0)
                {
                    position.height -= excess;
                    position.y += excess * 0.5f;
                }
                Vector2 d = Vector2.zero;
                if (position.xMax > visible.xMax)
                    d.x += position.xMax - visible.xMax;
                else if (position.xMin < visible.xMin)
                    d.x -= visible.xMin - position.xMin;
                if (position.yMax > visible.yMax)
                    d.y += position.yMax - visible.yMax;
                else if (position.yMin < visible.yMin)
                    d.y -= visible.yMin - position.yMin;
                Rect content = viewRect;
                content.width = Mathf.Max(content.width, visibleRect.width);
                content.height = Mathf.Max(content.height, visibleRect.height);
                d.x = Mathf.Clamp(d.x, content.xMin - scrollPosition.x, content.xMax - visibleRect.width - scrollPosition.x);
                d.y = Mathf.Clamp(d.y, content.yMin - scrollPosition.y, content.yMax - visibleRect.height - scrollPosition.y);
                return d;
            }
        }

        // Name suffixes of a scrollbar's thumb and arrow styles in the skin ("horizontalscrollbarthumb", …).
        const string kThumbSuffix = "thumb", kLeftButtonSuffix = "leftbutton", kRightButtonSuffix = "rightbutton";
        const string kUpButtonSuffix = "upbutton", kDownButtonSuffix = "downbutton";

        static readonly int beginGroupHint = "BeginGroup".GetHashCode();
        static readonly int scrollViewHint = "scrollView".GetHashCode();

        public static float scrollStepSize = 10f;
        // The scroller whose arrow is held; both arrows of one scroller share it.
        static int s_ScrollControlId;
        static readonly Stack<object> scrollViewStates = new Stack<object>();

        public static Matrix4x4 matrix { get { return GUIClip.GetMatrix(); } set { GUIClip.SetMatrix(value); } }

        // --- groups ---
        public static void BeginGroup(Rect position) { BeginGroup(position, GUIContent.none, GUIStyle.none); }
        public static void BeginGroup(Rect position, string text) { BeginGroup(position, GUIContent.Temp(text), GUIStyle.none); }
        public static void BeginGroup(Rect position, Texture image) { BeginGroup(position, GUIContent.Temp(image), GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIContent content) { BeginGroup(position, content, GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIStyle style) { BeginGroup(position, GUIContent.none, style); }
        public static void BeginGroup(Rect position, string text, GUIStyle style) { BeginGroup(position, GUIContent.Temp(text), style); }
        public static void BeginGroup(Rect position, Texture image, GUIStyle style) { BeginGroup(position, GUIContent.Temp(image), style); }
        public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(beginGroupHint, FocusType.Passive);
            if (!ReferenceEquals(content, GUIContent.none) || !ReferenceEquals(style, GUIStyle.none))
            {
                if (Event.current.type == EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(Event.current.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }
        public static void EndGroup() { GUIClip.Pop(); }

        // --- scrollbars ---
        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
        {
            return HorizontalScrollbar(position, value, size, leftValue, rightValue, skin.horizontalScrollbar);
        }
        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                                GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, leftValue, rightValue, style, current.GetStyle(style.name + kThumbSuffix),
                            current.GetStyle(style.name + kLeftButtonSuffix), current.GetStyle(style.name + kRightButtonSuffix), true);
        }
        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
        {
            return VerticalScrollbar(position, value, size, topValue, bottomValue, skin.verticalScrollbar);
        }
        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                              GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, topValue, bottomValue, style, current.GetStyle(style.name + kThumbSuffix),
                            current.GetStyle(style.name + kUpButtonSuffix), current.GetStyle(style.name + kDownButtonSuffix), false);
        }

        internal static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle slider,
                                       GUIStyle thumb, GUIStyle leftButton, GUIStyle rightButton, bool horizontal)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            Rect track, minButton, maxButton;
            if (horizontal)
            {
                float lw = leftButton.fixedWidth, rw = rightButton.fixedWidth;
                track = new Rect(position.x + lw, position.y, position.width - lw - rw, position.height);
                minButton = new Rect(position.x, position.y, lw, position.height);
                maxButton = new Rect(position.xMax - rw, position.y, rw, position.height);
            }
            else
            {
                float lh = leftButton.fixedHeight, rh = rightButton.fixedHeight;
                track = new Rect(position.x, position.y + lh, position.width, position.height - lh - rh);
                minButton = new Rect(position.x, position.y, position.width, lh);
                maxButton = new Rect(position.x, position.yMax - rh, position.width, rh);
            }
            value = Slider(track, value, size, leftValue, rightValue, slider, thumb, horizontal, id);
            bool wasMouseUp = Event.current.type == EventType.MouseUp;
            float step = scrollStepSize * (leftValue < rightValue ? 1f : -1f);
            if (ScrollerRepeatButton(id, minButton, leftButton))
                value -= step;
            if (ScrollerRepeatButton(id, maxButton, rightButton))
                value += step;
            if (wasMouseUp && Event.current.type == EventType.Used)
                s_ScrollControlId = 0;
            if (leftValue < rightValue)
                return Mathf.Clamp(value, leftValue, rightValue - size);
            return Mathf.Clamp(value, rightValue, leftValue - size);
        }

        // True when a held arrow should step: at once, after 250 ms, then every 30 ms.
        static bool ScrollerRepeatButton(int scrollerID, Rect rect, GUIStyle style)
        {
            bool changed = false;
            if (DoRepeatButton(rect, GUIContent.none, style, FocusType.Passive))
            {
                bool firstClick = s_ScrollControlId != scrollerID;
                s_ScrollControlId = scrollerID;
                DateTime now = GUIClock.now;
                if (firstClick)
                {
                    changed = true;
                    nextScrollStepTime = now.AddMilliseconds(250);
                }
                else if (now >= nextScrollStepTime)
                {
                    changed = true;
                    nextScrollStepTime = now.AddMilliseconds(30);
                }
                if (Event.current.type == EventType.Repaint)
                    InternalRepaintEditorWindow();
            }
            return changed;
        }

        // --- scroll views ---
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, skin.horizontalScrollbar, skin.verticalScrollbar,
                                   skin.scrollView);
        }
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, GUIStyle horizontalScrollbar,
                                              GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar,
                                   skin.scrollView);
        }
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   horizontalScrollbar, verticalScrollbar, null);
        }
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                              GUIStyle background)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(scrollViewHint, FocusType.Passive);
            var state = (ScrollViewState)GUIStateObjects.GetStateObject(typeof(ScrollViewState), id);
            if (state.apply)
            {
                scrollPosition = state.scrollPosition;
                state.apply = false;
            }
            state.position = position;
            state.scrollPosition = scrollPosition;
            state.viewRect = viewRect;
            state.visibleRect = new Rect(viewRect.x, viewRect.y, position.width, position.height);
            scrollViewStates.Push(state);

            Rect screenRect = position;
            EventType type = Event.current.type;
            if (type == EventType.Layout)
            {
                // The scrollbars' ids stay aligned between events whether they show or not.
                GUIUtility.GetControlID(sliderHint, FocusType.Passive);
                GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
                GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
                GUIUtility.GetControlID(sliderHint, FocusType.Passive);
                GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
                GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
            }
            else if (type != EventType.Used)
            {
                GUIStyle hs = horizontalScrollbar, vs = verticalScrollbar;
                bool needH = alwaysShowHorizontal, needV = alwaysShowVertical;
                if (needH || viewRect.width > screenRect.width)
                {
                    state.visibleRect.height = position.height - hs.fixedHeight + hs.margin.top;
                    screenRect.height -= hs.fixedHeight + hs.margin.top;
                    needH = true;
                }
                if (needV || viewRect.height > screenRect.height)
                {
                    state.visibleRect.width = position.width - vs.fixedWidth + vs.margin.left;
                    screenRect.width -= vs.fixedWidth + vs.margin.left;
                    needV = true;
                    if (!needH && viewRect.width > screenRect.width)
                    {
                        state.visibleRect.height = position.height - hs.fixedHeight + hs.margin.top;
                        screenRect.height -= hs.fixedHeight + hs.margin.top;
                        needH = true;
                    }
                }
                if (type == EventType.Repaint && background != null && !ReferenceEquals(background, GUIStyle.none))
                    background.Draw(position, GUIContent.none, position.Contains(Event.current.mousePosition), false,
                                    needH && needV, false);

                if (needH && !ReferenceEquals(hs, GUIStyle.none))
                {
                    scrollPosition.x = HorizontalScrollbar(new Rect(position.x, position.yMax - hs.fixedHeight, screenRect.width, hs.fixedHeight),
                                                           scrollPosition.x, screenRect.width, 0, viewRect.width, hs);
                }
                else
                {
                    SkipScrollbarIds();
                    if (!ReferenceEquals(hs, GUIStyle.none))
                        scrollPosition.x = 0;
                    scrollPosition.x = Mathf.Clamp(scrollPosition.x, 0, Mathf.Max(viewRect.width - position.width, 0));
                }
                if (needV && !ReferenceEquals(vs, GUIStyle.none))
                {
                    scrollPosition.y = VerticalScrollbar(new Rect(screenRect.xMax + vs.margin.left, screenRect.y, vs.fixedWidth, screenRect.height),
                                                         scrollPosition.y, screenRect.height, 0, viewRect.height, vs);
                }
                else
                {
                    SkipScrollbarIds();
                    if (!ReferenceEquals(vs, GUIStyle.none))
                        scrollPosition.y = 0;
                    scrollPosition.y = Mathf.Clamp(scrollPosition.y, 0, Mathf.Max(viewRect.height - position.height, 0));
                }
            }
            GUIClip.Push(screenRect, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x), Mathf.Round(-scrollPosition.y - viewRect.y)),
                         Vector2.zero, false);
            return scrollPosition;
        }

        static void SkipScrollbarIds()
        {
            GUIUtility.GetControlID(sliderHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
        }

        public static void EndScrollView() { EndScrollView(true); }
        public static void EndScrollView(bool handleScrollWheel)
        {
            var state = (ScrollViewState)scrollViewStates.Peek();
            GUIUtility.CheckOnGUI();
            GUIClip.Pop();
            scrollViewStates.Pop();
            Event current = Event.current;
            if (handleScrollWheel && current.type == EventType.ScrollWheel && state.position.Contains(current.mousePosition))
            {
                state.scrollPosition.x = Mathf.Clamp(state.scrollPosition.x + current.delta.x * 20f, 0,
                                                     state.viewRect.width - state.visibleRect.width);
                state.scrollPosition.y = Mathf.Clamp(state.scrollPosition.y + current.delta.y * 20f, 0,
                                                     state.viewRect.height - state.visibleRect.height);
                state.apply = true;
                current.Use();
            }
        }

        internal static ScrollViewState GetTopScrollView()
        {
            return scrollViewStates.Count == 0 ? null : (ScrollViewState)scrollViewStates.Peek();
        }

        public static void ScrollTo(Rect position)
        {
            ScrollViewState state = GetTopScrollView();
            if (state != null)
                state.ScrollTo(position);
        }

        public static bool ScrollTowards(Rect position, float maxDelta)
        {
            ScrollViewState state = GetTopScrollView();
            return state != null && state.ScrollTowards(position, maxDelta);
        }
    }
}
