using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // A widget that shows its flags and records every look it was asked to show.
    public class ProbedWidget : SelectableBase
    {
        public readonly List<VisualState> shown = new List<VisualState>();

        public bool isHovered { get { return hovered; } }
        public bool isHeld { get { return held; } }
        public bool isFocused { get { return focused; } }

        protected override void ApplyVisualState(VisualState state, bool instant)
        {
            shown.Add(state);
            base.ApplyVisualState(state, instant);
        }
    }

    public class ProbedButton : PushButton
    {
        public readonly List<VisualState> shown = new List<VisualState>();

        protected override void ApplyVisualState(VisualState state, bool instant)
        {
            shown.Add(state);
            base.ApplyVisualState(state, instant);
        }
    }

    // Widgets on a canvas, each on its own graphic at a position from the canvas's centre.
    public class WidgetFixture : GraphicFixture
    {
        protected const float kFrame = 1.0f / 30.0f;

        protected Canvas canvas;

        [NUnit.Framework.SetUp]
        public void MakeWidgetCanvas() { canvas = MakeCanvas(); }

        protected T MakeWidget<T>(string name, float x, float y, Transform parent = null) where T : SelectableBase
        {
            PlainGraphic graphic = MakeGraphic<PlainGraphic>(name, parent != null ? parent : canvas.transform, 40, 20);
            graphic.rectTransform.anchoredPosition = new Vector2(x, y);
            return graphic.gameObject.AddComponent<T>();
        }

        protected static PointerEventData Pointer(PointerButton button)
        {
            PointerEventData data = new PointerEventData(EventSystem.activeInstance);
            data.button = button;
            return data;
        }
    }
}
