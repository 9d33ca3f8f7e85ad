// What scripts poll in Update: touches of the frame's snapshot, the mouse that touches simulate, keys,
// buttons and axes of the input manager, the accelerometer and the device sensors. Values change only
// between frames.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // The platform's device-orientation numbering.
    public enum DeviceOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        FaceUp = 5,
        FaceDown = 6,
    }

    public sealed class Input
    {
        static Gyroscope m_MainGyro;
        static LocationService m_Location;
        static Compass m_Compass;

        public static Gyroscope gyro
        {
            get
            {
                if (m_MainGyro == null)
                    m_MainGyro = new Gyroscope(mainGyroIndex_Internal());
                return m_MainGyro;
            }
        }

        public static LocationService location
        {
            get
            {
                if (m_Location == null)
                    m_Location = new LocationService();
                return m_Location;
            }
        }

        public static Compass compass
        {
            get
            {
                if (m_Compass == null)
                    m_Compass = new Compass();
                return m_Compass;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern int mainGyroIndex_Internal();

        // Key codes 1 to 569 (mouse button b is 323 + b); 0 is no key and reads false.
        public static bool GetKey(string name) { return GetKeyString(name); }
        public static bool GetKey(int key) { return GetKeyInt(key); }
        public static bool GetKeyDown(string name) { return GetKeyDownString(name); }
        public static bool GetKeyDown(int key) { return GetKeyDownInt(key); }
        public static bool GetKeyUp(string name) { return GetKeyUpString(name); }
        public static bool GetKeyUp(int key) { return GetKeyUpInt(key); }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyInt(int key);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyUpInt(int key);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyUpString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyDownInt(int key);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool GetKeyDownString(string name);

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float GetAxis(string axisName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float GetAxisRaw(string axisName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetButton(string buttonName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetButtonDown(string buttonName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetButtonUp(string buttonName);

        public static extern bool compensateSensors
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool isGyroAvailable { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string[] GetJoystickNames();

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetMouseButton(int button);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetMouseButtonDown(int button);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetMouseButtonUp(int button);

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ResetInputAxes();

        // Pixels, origin bottom left; z is 0.
        public static Vector3 mousePosition { get { Vector3 v; get_mousePosition(out v); return v; } }
        public static Vector2 mouseScrollDelta { get { Vector2 v; get_mouseScrollDelta(out v); return v; } }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void get_mousePosition(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void get_mouseScrollDelta(out Vector2 value);

        public static extern bool simulateMouseWithTouches
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool anyKey { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool anyKeyDown { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string inputString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector3 acceleration { get { Vector3 v; get_acceleration(out v); return v; } }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void get_acceleration(out Vector3 value);

        public static AccelerationEvent[] accelerationEvents
        {
            get
            {
                int count = accelerationEventCount;
                AccelerationEvent[] events = new AccelerationEvent[count];
                for (int i = 0; i < count; ++i)
                    events[i] = GetAccelerationEvent(i);
                return events;
            }
        }

        public static AccelerationEvent GetAccelerationEvent(int index)
        {
            AccelerationEvent result;
            GetAccelerationEvent(index, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void GetAccelerationEvent(int index, out AccelerationEvent result);

        public static extern int accelerationEventCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A new array on every call; scripts polling each frame can use touchCount and GetTouch instead.
        public static Touch[] touches
        {
            get
            {
                int count = touchCount;
                Touch[] result = new Touch[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        public static Touch GetTouch(int index)
        {
            Touch result;
            GetTouch(index, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void GetTouch(int index, out Touch result);

        public static extern int touchCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern bool eatKeyPressOnTextFieldFocus
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool multiTouchEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern DeviceOrientation deviceOrientation { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int imeCompositionMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern string compositionString { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool imeIsSelected { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector2 compositionCursorPos
        {
            get { Vector2 v; INTERNAL_get_compositionCursorPos(out v); return v; }
            set { INTERNAL_set_compositionCursorPos(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_get_compositionCursorPos(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void INTERNAL_set_compositionCursorPos(ref Vector2 value);
    }
}
