// The older input class: the same frame of touches, accelerometer events and location as Input, in
// the older record shapes.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum iPhoneTouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }

    public enum iPhoneOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        FaceUp = 5,
        FaceDown = 6,
    }

    public sealed class iPhoneInput
    {
        // A new array on every call, empty without touches.
        public static iPhoneTouch[] touches
        {
            get
            {
                int count = touchCount;
                iPhoneTouch[] result = new iPhoneTouch[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        public static iPhoneAccelerationEvent[] accelerationEvents
        {
            get
            {
                int count = accelerationEventCount;
                iPhoneAccelerationEvent[] result = new iPhoneAccelerationEvent[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetAccelerationEvent(i);
                return result;
            }
        }

        public static iPhoneTouch GetTouch(int index)
        {
            iPhoneTouch touch;
            GetTouch(index, out touch);
            return touch;
        }

        public static iPhoneAccelerationEvent GetAccelerationEvent(int index)
        {
            iPhoneAccelerationEvent e;
            GetAccelerationEvent(index, out e);
            return e;
        }

        public static extern int touchCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool multiTouchEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern int accelerationEventCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector3 acceleration
        {
            get
            {
                Vector3 value;
                get_acceleration(out value);
                return value;
            }
        }

        public static extern iPhoneOrientation orientation { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Prints a hint while the location service is not running, and answers the last fix anyway.
        public static LocationInfo lastLocation
        {
            get
            {
                LocationInfo info;
                get_lastLocation(out info);
                return info;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetTouch(int index, out iPhoneTouch touch);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetAccelerationEvent(int index, out iPhoneAccelerationEvent e);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void get_acceleration(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void get_lastLocation(out LocationInfo info);
    }
}
