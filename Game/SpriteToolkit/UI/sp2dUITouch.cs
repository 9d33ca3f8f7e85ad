using NorvoEngine;

namespace SpriteToolkit
{
    // The toolkit's touch record, made from an engine touch or from the mouse (finger 9999). The default
    // value (Began, finger 0, zeros) is the empty touch.
    public struct sp2dUITouch
    {
        TouchPhase phase;
        int fingerId;
        Vector2 position;
        Vector2 deltaPosition;
        float deltaTime;

        public sp2dUITouch(TouchPhase phase, int fingerId, Vector2 position, Vector2 deltaPosition, float deltaTime)
        {
            this.phase = phase;
            this.fingerId = fingerId;
            this.position = position;
            this.deltaPosition = deltaPosition;
            this.deltaTime = deltaTime;
        }

        public sp2dUITouch(Touch touch)
            : this(touch.phase, touch.fingerId, touch.position, touch.deltaPosition, touch.deltaTime)
        {
        }

        public TouchPhase Phase { get { return phase; } set { phase = value; } }
        public int FingerId { get { return fingerId; } set { fingerId = value; } }
        public Vector2 Position { get { return position; } set { position = value; } }
        public Vector2 DeltaPosition { get { return deltaPosition; } set { deltaPosition = value; } }
        public float DeltaTime { get { return deltaTime; } set { deltaTime = value; } }

        public override string ToString()
        {
            string s = sp2dUIConstants.kTouchSeparator;
            return phase.ToString() + s + fingerId.ToString() + s + position.ToString() + s + deltaPosition.ToString() + s +
                   deltaTime.ToString();
        }
    }
}
