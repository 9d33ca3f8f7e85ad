using NorvoEngine;

namespace Persistence.Examples
{
    // Where a stick's texture may go: its origin's lowest and highest screen pixels.
    public class TouchJoystickBoundary
    {
        public Vector2 min = Vector2.zero;
        public Vector2 max = Vector2.zero;
    }
}
