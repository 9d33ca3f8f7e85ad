// What sliders and scroll position bars share: a navigation move along the widget's own axis steps its value
// when no widget lies that way, and a change of direction can flip the widget's rect layout to match.
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    static class AxisWidgetMoves
    {
        // +1 raises the value, -1 lowers it, 0 leaves the move to navigation.
        public static int StepSign(SelectableBase widget, NavDirection direction, bool horizontal, bool reversed)
        {
            switch (direction)
            {
                case NavDirection.Left: return horizontal && widget.FindLeft() == null ? (reversed ? 1 : -1) : 0;
                case NavDirection.Right: return horizontal && widget.FindRight() == null ? (reversed ? -1 : 1) : 0;
                case NavDirection.Up: return !horizontal && widget.FindUp() == null ? (reversed ? -1 : 1) : 0;
                case NavDirection.Down: return !horizontal && widget.FindDown() == null ? (reversed ? 1 : -1) : 0;
            }
            return 0;
        }

        public static void FlipLayouts(Transform widget, bool axisChanged, bool reversalChanged, int newAxis)
        {
            RectTransform rect = widget as RectTransform;
            if (rect == null)
                return;
            if (axisChanged)
                RectTransformUtility.FlipLayoutAxes(rect, true, true);
            if (reversalChanged)
                RectTransformUtility.FlipLayoutOnAxis(rect, newAxis, true, true);
        }
    }
}
