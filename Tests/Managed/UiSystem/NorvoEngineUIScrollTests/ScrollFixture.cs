using NorvoEngine;
using NorvoEngine.EventSystems;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Sliders, bars and scroll areas on an overlay canvas, pointed at through screen points taken from their
    // rects' own world corners (no camera: screen x and y are world x and y).
    public class ScrollFixture : GraphicFixture
    {
        protected Canvas canvas;

        [NUnit.Framework.SetUp]
        public void MakeScrollCanvas() { canvas = MakeCanvas(); }

        // A rect that fills its parent, the way track areas are laid out.
        protected RectTransform MakeStretched(string name, Transform parent)
        {
            RectTransform rect = Make(name, parent).AddComponent<RectTransform>();
            rect.anchorMin = Vector2.zero;
            rect.anchorMax = Vector2.one;
            rect.sizeDelta = Vector2.zero;
            return rect;
        }

        protected static Vector2 ScreenPointOf(RectTransform rect, Vector2 local)
        {
            Vector3 world = rect.TransformPoint(new Vector3(local.x, local.y, 0));
            return new Vector2(world.x, world.y);
        }

        protected static PointerEventData PointerAt(Vector2 screenPoint)
        {
            PointerEventData data = new PointerEventData(EventSystem.activeInstance);
            data.button = PointerButton.Left;
            data.screenPosition = screenPoint;
            return data;
        }

        protected static MoveEventData Move(NavDirection direction)
        {
            MoveEventData move = new MoveEventData(EventSystem.activeInstance);
            move.moveDirection = direction;
            return move;
        }
    }
}
