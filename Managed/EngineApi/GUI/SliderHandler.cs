using System;

namespace NorvoEngine
{
    // One event's worth of a slider or a scrollbar's track: dragging the thumb, jumping to a press, or page
    // steps that repeat while the track is held (first at once, again after 250 ms, then every 30 ms).
    // Built for each event; the drag lives in the control's SliderState, the repeat timing in GUI.
    internal struct SliderHandler
    {
        readonly Rect position;
        readonly float currentValue;
        readonly float size; // the thumb's extent in value units; 0 for a plain slider
        readonly float start;
        readonly float end; // may be below start
        readonly GUIStyle slider;
        readonly GUIStyle thumb;
        readonly bool horiz;
        readonly int id;

        // The styles' sizes, read on first use: each is a call into the native style, and one event reads
        // them many times.
        bool hasMetrics;
        float thumbSize;
        int padLeft, padTop, padHorizontal, padVertical;

        const float kPageStep = 0.9f;
        const float kMinimumThumbSelection = 12; // pixels: a thin thumb is still easy to grab
        const int kFirstRepeatMilliseconds = 250;
        const int kRepeatMilliseconds = 30;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle slider,
                             GUIStyle thumb, bool horiz, int id)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.slider = slider;
            this.thumb = thumb;
            this.horiz = horiz;
            this.id = id;
            hasMetrics = false;
            thumbSize = 0;
            padLeft = padTop = padHorizontal = padVertical = 0;
        }

        void ReadMetrics()
        {
            if (hasMetrics)
                return;
            hasMetrics = true;
            RectOffset pad = slider.padding;
            padLeft = pad.left;
            padTop = pad.top;
            padHorizontal = pad.horizontal;
            padVertical = pad.vertical;
            float fixedSize = horiz ? thumb.fixedWidth : thumb.fixedHeight;
            thumbSize = fixedSize != 0 ? fixedSize : horiz ? thumb.padding.horizontal : thumb.padding.vertical;
        }

        public float Handle()
        {
            if (slider == null || thumb == null)
                return currentValue;
            switch (CurrentEventType())
            {
            case EventType.MouseDown: return OnMouseDown();
            case EventType.MouseDrag: return OnMouseDrag();
            case EventType.MouseUp: return OnMouseUp();
            case EventType.Repaint: return OnRepaint();
            default: return currentValue;
            }
        }

        float OnMouseDown()
        {
            if (!position.Contains(CurrentEvent().mousePosition) || IsEmptySlider())
                return currentValue;
            GUI.scrollTroughSide = 0;
            GUIUtility.hotControl = id;
            CurrentEvent().Use();
            if (ThumbSelectionRect().Contains(CurrentEvent().mousePosition))
            {
                StartDraggingWithValue(ClampedCurrentValue());
                return currentValue;
            }
            GUI.changed = true;
            if (SupportsPageMovements())
            {
                SliderState().isDragging = false;
                GUI.nextScrollStepTime = GUIClock.now.AddMilliseconds(kFirstRepeatMilliseconds);
                GUI.scrollTroughSide = CurrentScrollTroughSide();
                return PageMovementValue();
            }
            float value = ValueForCurrentMousePosition();
            StartDraggingWithValue(value);
            return Clamp(value);
        }

        float OnMouseDrag()
        {
            if (GUIUtility.hotControl != id)
                return currentValue;
            SliderState state = SliderState();
            if (!state.isDragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent().Use();
            return Clamp(state.dragStartValue + (MousePosition() - state.dragStartPos) / ValuesPerPixel());
        }

        float OnMouseUp()
        {
            if (GUIUtility.hotControl == id)
            {
                CurrentEvent().Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        float OnRepaint()
        {
            slider.Draw(position, GUIContent.none, id);
            thumb.Draw(ThumbRect(), GUIContent.none, id);
            if (GUIUtility.hotControl != id || !position.Contains(CurrentEvent().mousePosition) || IsEmptySlider())
                return currentValue;
            if (ThumbRect().Contains(CurrentEvent().mousePosition))
            {
                // A held track press ends when the thumb reaches the pointer.
                if (GUI.scrollTroughSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            if (GUIClock.now < GUI.nextScrollStepTime || CurrentScrollTroughSide() != GUI.scrollTroughSide)
                return currentValue;
            GUI.nextScrollStepTime = GUIClock.now.AddMilliseconds(kRepeatMilliseconds);
            if (SupportsPageMovements())
            {
                SliderState().isDragging = false;
                GUI.changed = true;
                return PageMovementValue();
            }
            return ClampedCurrentValue();
        }

        EventType CurrentEventType() { return CurrentEvent().GetTypeForControl(id); }
        static Event CurrentEvent() { return Event.current; }

        int CurrentScrollTroughSide()
        {
            Vector2 mouse = CurrentEvent().mousePosition;
            Rect thumbRect = ThumbRect();
            return (horiz ? mouse.x > thumbRect.x : mouse.y > thumbRect.y) ? 1 : -1;
        }

        bool IsEmptySlider() { return start == end; }
        bool SupportsPageMovements() { return size != 0 && GUI.usePageScrollbars; }

        float PageMovementValue()
        {
            int direction = end >= start ? 1 : -1;
            float value = MousePosition() > PageUpMovementBound() ? currentValue + size * direction * kPageStep
                                                                  : currentValue - size * direction * kPageStep;
            return Clamp(value);
        }

        float PageUpMovementBound()
        {
            Rect thumbRect = ThumbRect();
            return horiz ? thumbRect.xMax - position.x : thumbRect.yMax - position.y;
        }

        float ValueForCurrentMousePosition()
        {
            Rect thumbRect = ThumbRect();
            float half = (horiz ? thumbRect.width : thumbRect.height) * 0.5f;
            return (MousePosition() - half) / ValuesPerPixel() + start - size * 0.5f;
        }

        // The lower bound first: with a thumb wider than the range the upper one wins.
        float Clamp(float value)
        {
            float min = MinValue(), max = MaxValue();
            if (value < min)
                value = min;
            if (value > max)
                value = max;
            return value;
        }

        Rect ThumbSelectionRect()
        {
            Rect rect = ThumbRect();
            if (rect.width < kMinimumThumbSelection)
            {
                rect.x -= (kMinimumThumbSelection - rect.width) / 2;
                rect.width = kMinimumThumbSelection;
            }
            if (rect.height < kMinimumThumbSelection)
            {
                rect.y -= (kMinimumThumbSelection - rect.height) / 2;
                rect.height = kMinimumThumbSelection;
            }
            return rect;
        }

        void StartDraggingWithValue(float dragStartValue)
        {
            SliderState state = SliderState();
            state.dragStartPos = MousePosition();
            state.dragStartValue = dragStartValue;
            state.isDragging = true;
        }

        SliderState SliderState()
        {
            return (SliderState)GUIStateObjects.GetStateObject(typeof(SliderState), id);
        }

        Rect ThumbRect()
        {
            ReadMetrics();
            return horiz ? HorizontalThumbRect() : VerticalThumbRect();
        }

        Rect VerticalThumbRect()
        {
            float pixels = ValuesPerPixel();
            if (start < end)
                return new Rect(position.x + padLeft, position.y + padTop + (ClampedCurrentValue() - start) * pixels,
                                position.width - padHorizontal, size * pixels + thumbSize);
            return new Rect(position.x + padLeft, position.y + padTop + (ClampedCurrentValue() + size - start) * pixels,
                            position.width - padHorizontal, size * -pixels + thumbSize);
        }

        Rect HorizontalThumbRect()
        {
            float pixels = ValuesPerPixel();
            if (start < end)
                return new Rect(position.x + padLeft + (ClampedCurrentValue() - start) * pixels, position.y + padTop,
                                size * pixels + thumbSize, position.height - padVertical);
            return new Rect(position.x + padLeft + (ClampedCurrentValue() + size - start) * pixels, position.y + padTop,
                            size * -pixels + thumbSize, position.height - padVertical);
        }

        float ClampedCurrentValue() { return Clamp(currentValue); }

        float MousePosition()
        {
            Vector2 mouse = CurrentEvent().mousePosition;
            return horiz ? mouse.x - position.x : mouse.y - position.y;
        }

        // Pixels per value unit; negative for a reversed range.
        float ValuesPerPixel()
        {
            ReadMetrics();
            if (horiz)
                return (position.width - padHorizontal - thumbSize) / (end - start);
            return (position.height - padVertical - thumbSize) / (end - start);
        }

        float MaxValue() { return Mathf.Max(start, end) - size; }
        float MinValue() { return Mathf.Min(start, end); }
    }
}
