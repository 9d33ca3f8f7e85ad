// The managed face of one native GUI event record; `current` is what every GUI control looks at, and the
// native dispatcher fills the master event before each dispatch.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public enum EventType
    {
        MouseDown = 0,
        MouseUp = 1,
        MouseMove = 2,
        MouseDrag = 3,
        KeyDown = 4,
        KeyUp = 5,
        ScrollWheel = 6,
        Repaint = 7,
        Layout = 8,
        Ignore = 11,
        Used = 12,
        ValidateCommand = 13,
        ExecuteCommand = 14,
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        internal IntPtr m_Ptr;
        // False for an event wrapped around a record owned elsewhere, which its finaliser leaves alone.
        readonly bool m_OwnsRecord;
        static Event s_Current;
        static Event s_MasterEvent;

        public Event()
        {
            m_OwnsRecord = true;
            Init();
        }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            m_OwnsRecord = true;
            InitCopy(other);
        }

        internal Event(IntPtr ptr) { InitPtr(ptr); }

        ~Event()
        {
            if (m_OwnsRecord)
                Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InitCopy(Event other);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InitPtr(IntPtr ptr);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetNativeEvent(IntPtr ptr);

        public extern EventType rawType { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // As the GUI state lets controls see it: the current event reads as ignored where GUI is disabled.
        public extern EventType type
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern EventType GetTypeForControl(int controlID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Use();
        // Copies the front queued event into this one and removes it; false (this unchanged) when none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool PopEvent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetEventCount();

        public extern int button
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern EventModifiers modifiers
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float pressure
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int clickCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern char character
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern string commandName
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Stored in the record's 16-bit key code field.
        public extern KeyCode keyCode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Vector2 mousePosition
        {
            get { Vector2 value; Internal_GetMousePosition(out value); return value; }
            set { INTERNAL_CALL_Internal_SetMousePosition(this, ref value); }
        }
        public Vector2 delta
        {
            get { Vector2 value; Internal_GetMouseDelta(out value); return value; }
            set { INTERNAL_CALL_Internal_SetMouseDelta(this, ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_GetMousePosition(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_SetMousePosition(Event self, ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_GetMouseDelta(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_SetMouseDelta(Event self, ref Vector2 value);

        // Events carry no ray in this player: a fixed one, and setting it does nothing.
        public Ray mouseRay
        {
            get { return new Ray(Vector3.up, Vector3.up); }
            set { }
        }

        public bool shift { get { return HasModifier(EventModifiers.Shift); } set { SetModifier(EventModifiers.Shift, value); } }
        public bool control { get { return HasModifier(EventModifiers.Control); } set { SetModifier(EventModifiers.Control, value); } }
        public bool alt { get { return HasModifier(EventModifiers.Alt); } set { SetModifier(EventModifiers.Alt, value); } }
        public bool command { get { return HasModifier(EventModifiers.Command); } set { SetModifier(EventModifiers.Command, value); } }
        public bool capsLock { get { return HasModifier(EventModifiers.CapsLock); } set { SetModifier(EventModifiers.CapsLock, value); } }
        public bool numeric { get { return HasModifier(EventModifiers.Numeric); } set { SetModifier(EventModifiers.Numeric, value); } }
        public bool functionKey { get { return HasModifier(EventModifiers.FunctionKey); } }

        bool HasModifier(EventModifiers bit) { return (modifiers & bit) != 0; }

        void SetModifier(EventModifiers bit, bool on)
        {
            EventModifiers current = modifiers;
            modifiers = on ? current | bit : current & ~bit;
        }

        public bool isKey
        {
            get { EventType t = type; return t == EventType.KeyDown || t == EventType.KeyUp; }
        }

        public bool isMouse
        {
            get { EventType t = type; return t == EventType.MouseDown || t == EventType.MouseUp || t == EventType.MouseMove || t == EventType.MouseDrag; }
        }

        public static Event current
        {
            get { return s_Current; }
            set
            {
                s_Current = value ?? s_MasterEvent;
                Internal_SetNativeEvent(s_Current == null ? IntPtr.Zero : s_Current.m_Ptr);
            }
        }

        // Invoked by the native dispatcher, by name, before each dispatch.
        static void Internal_MakeMasterEventCurrent()
        {
            if (s_MasterEvent == null)
                s_MasterEvent = new Event();
            s_Current = s_MasterEvent;
            Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
        }

        public static Event KeyboardEvent(string key)
        {
            return KeyboardEventParser.Parse(key);
        }

        public override int GetHashCode()
        {
            int hash = 1;
            if (isKey)
                hash = (int)(ushort)keyCode << 16;
            if (isMouse)
                hash = mousePosition.GetHashCode();
            return unchecked(hash * 37) | (int)modifiers;
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            Event other = obj as Event;
            if (other == null)
                return false;
            if (type != other.type || modifiers != other.modifiers)
                return false;
            if (isKey)
                return keyCode == other.keyCode;
            if (isMouse)
                return mousePosition == other.mousePosition;
            return false;
        }

        public override string ToString()
        {
            EventType t = type;
            if (isKey)
            {
                if (character == '\0')
                    return StringFormatHelper.Format("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}",
                                                     new object[] { t, modifiers, keyCode });
                return "Event:" + t + "   Character:" + (int)character + "   Modifiers:" + modifiers + "   KeyCode:" + keyCode;
            }
            if (isMouse)
                return StringFormatHelper.Format("Event: {0}   Position: {1} Modifiers: {2}", new object[] { t, mousePosition, modifiers });
            if (t == EventType.ValidateCommand || t == EventType.ExecuteCommand)
                return StringFormatHelper.Format("Event: {0}  \"{1}\"", new object[] { t, commandName });
            return t.ToString();
        }
    }
}
