// One finger of the frame's touch snapshot, copied field for field from the engine (40 bytes).
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // The platform's touch-phase numbering.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        int m_FingerId;
        Vector2 m_Position;      // screen pixels, origin bottom left
        Vector2 m_RawPosition;   // points of the view, origin top left
        Vector2 m_PositionDelta; // pixels moved since the previous frame
        float m_TimeDelta;
        int m_TapCount;
        TouchPhase m_Phase;

        public int fingerId { get { return m_FingerId; } }
        public Vector2 position { get { return m_Position; } }
        public Vector2 rawPosition { get { return m_RawPosition; } }
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return m_Phase; } }
    }
}
