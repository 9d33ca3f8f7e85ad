// One finger of the frame, in the older shape: Touch without the raw position.
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct iPhoneTouch
    {
        int m_FingerId;
        Vector2 m_Position;      // screen pixels, origin bottom left
        Vector2 m_PositionDelta; // pixels moved since the previous frame
        float m_TimeDelta;
        int m_TapCount;
        iPhoneTouchPhase m_Phase;

        public int fingerId { get { return m_FingerId; } }
        public Vector2 position { get { return m_Position; } }
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public iPhoneTouchPhase phase { get { return m_Phase; } }

        // The names of older scripts.
        public Vector2 positionDelta { get { return m_PositionDelta; } }
        public float timeDelta { get { return m_TimeDelta; } }
    }
}
