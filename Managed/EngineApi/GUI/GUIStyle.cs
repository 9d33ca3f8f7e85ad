// A thin managed wrapper over a native GUI style record: its states and offsets are wrappers that point
// into the record; every property forwards to the native side.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public enum ImagePosition
    {
        ImageLeft = 0,
        ImageAbove = 1,
        ImageOnly = 2,
        TextOnly = 3,
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        internal IntPtr m_Ptr;
        readonly GUIStyle m_SourceStyle;

        public RectOffset() { Init(); }
        public RectOffset(int left, int right, int top, int bottom)
        {
            Init();
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }
        internal RectOffset(GUIStyle sourceStyle, IntPtr source) { m_SourceStyle = sourceStyle; m_Ptr = source; }
        ~RectOffset() { if (m_SourceStyle == null) Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();

        public extern int left { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int right { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int top { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int bottom { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int horizontal { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int vertical { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // All four sides in one call.
        internal LayoutMargins Values()
        {
            LayoutMargins values;
            Internal_GetValues(m_Ptr, out values);
            return values;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetValues(IntPtr target, out LayoutMargins values);

        // The rectangle grown by these offsets on every side.
        public Rect Add(Rect rect) { Rect result; INTERNAL_CALL_Add(this, ref rect, out result); return result; }
        // The rectangle shrunk by these offsets on every side.
        public Rect Remove(Rect rect) { Rect result; INTERNAL_CALL_Remove(this, ref rect, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Add(RectOffset self, ref Rect rect, out Rect result);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Remove(RectOffset self, ref Rect rect, out Rect result);

        public override string ToString()
        {
            return string.Format("RectOffset (l:{0} r:{1} t:{2} b:{3})", left, right, top, bottom);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyleState
    {
        internal IntPtr m_Ptr;
        readonly GUIStyle m_SourceStyle;
        Texture2D m_Background;

        public GUIStyleState() { Init(); }
        internal GUIStyleState(GUIStyle sourceStyle, IntPtr source)
        {
            m_SourceStyle = sourceStyle;
            m_Ptr = source;
            m_Background = GetBackgroundInternal();
        }
        ~GUIStyleState() { if (m_SourceStyle == null) Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Texture2D GetBackgroundInternal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void SetBackgroundInternal(Texture2D value);

        internal void RefreshBackground() { m_Background = GetBackgroundInternal(); }

        public Texture2D background
        {
            get { return GetBackgroundInternal(); }
            set { SetBackgroundInternal(value); m_Background = value; }
        }

        public Color textColor
        {
            get { Color value; INTERNAL_get_textColor(out value); return value; }
            set { INTERNAL_set_textColor(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_textColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_textColor(ref Color value);
    }

    // Partial: test fixtures add to it. The native side finds "m_Ptr" by name.
    public partial class GUIStyle
    {
        internal IntPtr m_Ptr;
        // In storage order: normal, hover, active, focused, on-normal, on-hover, on-active, on-focused.
        readonly GUIStyleState[] m_States = new GUIStyleState[8];
        // In storage order: border, padding, margin, overflow.
        readonly RectOffset[] m_Offsets = new RectOffset[4];
        static GUIStyle s_None;

        public GUIStyle() { Init(); }
        public GUIStyle(GUIStyle other) { InitCopy(other); }
        ~GUIStyle() { Cleanup(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InitCopy(GUIStyle other);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern IntPtr GetStyleStatePtr(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void AssignStyleState(int index, IntPtr source);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern IntPtr GetRectOffsetPtr(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void AssignRectOffset(int index, IntPtr source);

        // slot: managed storage index; nativeIndex: the record's own order.
        GUIStyleState State(int slot, int nativeIndex)
        {
            if (m_States[slot] == null)
                m_States[slot] = new GUIStyleState(this, GetStyleStatePtr(nativeIndex));
            return m_States[slot];
        }
        RectOffset Offset(int slot, int nativeIndex)
        {
            if (m_Offsets[slot] == null)
                m_Offsets[slot] = new RectOffset(this, GetRectOffsetPtr(nativeIndex));
            return m_Offsets[slot];
        }

        public GUIStyleState normal { get { return State(0, 0); } set { AssignStyleState(0, value.m_Ptr); } }
        public GUIStyleState hover { get { return State(1, 1); } set { AssignStyleState(1, value.m_Ptr); } }
        public GUIStyleState active { get { return State(2, 2); } set { AssignStyleState(2, value.m_Ptr); } }
        public GUIStyleState onNormal { get { return State(4, 4); } set { AssignStyleState(4, value.m_Ptr); } }
        public GUIStyleState onHover { get { return State(5, 5); } set { AssignStyleState(5, value.m_Ptr); } }
        public GUIStyleState onActive { get { return State(6, 6); } set { AssignStyleState(6, value.m_Ptr); } }
        public GUIStyleState focused { get { return State(3, 3); } set { AssignStyleState(3, value.m_Ptr); } }
        public GUIStyleState onFocused { get { return State(7, 7); } set { AssignStyleState(7, value.m_Ptr); } }

        public RectOffset border { get { return Offset(0, 0); } set { AssignRectOffset(0, value.m_Ptr); } }
        public RectOffset margin { get { return Offset(2, 1); } set { AssignRectOffset(1, value.m_Ptr); } }
        public RectOffset padding { get { return Offset(1, 2); } set { AssignRectOffset(2, value.m_Ptr); } }
        public RectOffset overflow { get { return Offset(3, 3); } set { AssignRectOffset(3, value.m_Ptr); } }

        public extern string name { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Whether the native name is text, without making a managed copy of it.
        internal bool HasName(string text) { return Internal_HasName(m_Ptr, text); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool Internal_HasName(IntPtr target, string text);

        public extern ImagePosition imagePosition { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern TextAnchor alignment { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool wordWrap { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float fixedWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float fixedHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool stretchWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool stretchHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Vector2 contentOffset
        {
            get { Vector2 value; INTERNAL_get_contentOffset(out value); return value; }
            set { INTERNAL_set_contentOffset(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_contentOffset(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_contentOffset(ref Vector2 value);

        public static GUIStyle none { get { if (s_None == null) s_None = new GUIStyle(); return s_None; } }

        public Vector2 CalcSize(GUIContent content)
        {
            Vector2 size;
            Internal_CalcSize(m_Ptr, content, out size);
            return size;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_CalcSize(IntPtr target, GUIContent content, out Vector2 size);

        public void Draw(Rect position, GUIContent content, int controlID) { Draw(position, content, controlID, false); }
        public void Draw(Rect position, GUIContent content, int controlID, bool on)
        {
            if (content == null)
            {
                Debug.LogError("A style cannot draw a null GUIContent; use GUIContent.none.");
                return;
            }
            INTERNAL_CALL_Internal_Draw2(m_Ptr, ref position, content, controlID, on);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_Draw2(IntPtr target, ref Rect position, GUIContent content, int controlID, bool on);

        // The label in front of a control: drawn as the control with that id, never in its on state.
        internal void DrawPrefixLabel(Rect position, GUIContent content, int controlID)
        {
            if (content == null)
            {
                Debug.LogError("A style cannot draw a null GUIContent as a prefix label; use GUIContent.none.");
                return;
            }
            INTERNAL_CALL_Internal_DrawPrefixLabel(m_Ptr, ref position, content, controlID, false);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_DrawPrefixLabel(IntPtr target, ref Rect position, GUIContent content, int controlID, bool on);

        public static implicit operator GUIStyle(string str)
        {
            if (GUISkin.current == null)
            {
                Debug.LogError("Unable to use a named GUIStyle without a current skin. Most likely you need to move your GUIStyle initialization code to OnGUI");
                return GUISkin.error;
            }
            return GUISkin.current.GetStyle(str);
        }

        public override string ToString() { return string.Format("GUIStyle '{0}'", name); }
    }
}
