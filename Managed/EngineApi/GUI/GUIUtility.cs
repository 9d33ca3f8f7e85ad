// Control ids, hot and keyboard controls, and the OnGUI pass protocol that the native GUI manager runs
// around every OnGUI call ("BeginGUI", "EndGUI", "EndGUIFromException").
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum FocusType
    {
        Native = 0,
        Keyboard = 1,
        Passive = 2,
    }

    // Thrown by GUIUtility.ExitGUI to abandon the rest of an OnGUI pass.
    public sealed class GUIExitException : Exception
    {
    }

    public class GUIUtility
    {
        static int s_PassSkinMode;
        static int s_PassOwnerID;
        // Added on the way to the screen and taken off on the way back; nothing here moves it.
        static Vector2 s_ScreenOffset = Vector2.zero;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetControlID(int hint, FocusType focus);
        public static int GetControlID(FocusType focus) { return GetControlID(0, focus); }
        // A content's hint is its text's hash, so the same label keeps its id across the events of a frame.
        public static int GetControlID(GUIContent contents, FocusType focus) { return GetControlID(contents.hash, focus); }
        public static int GetControlID(FocusType focus, Rect position) { return Internal_GetNextControlID2(0, focus, position); }
        public static int GetControlID(int hint, FocusType focus, Rect position) { return Internal_GetNextControlID2(hint, focus, position); }
        public static int GetControlID(GUIContent contents, FocusType focus, Rect position)
        {
            return Internal_GetNextControlID2(contents.hash, focus, position);
        }
        static int Internal_GetNextControlID2(int hint, FocusType focus, Rect position) { return INTERNAL_CALL_Internal_GetNextControlID2(hint, focus, ref position); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focus, ref Rect position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetPermanentControlID();

        // The object kept for a control id, made anew when none of exactly type t is kept.
        public static object GetStateObject(Type t, int controlID) { return GUIStateObjects.GetStateObject(t, controlID); }
        // The object kept for a control id when it is a t, else null; never makes one.
        public static object QueryStateObject(Type t, int controlID) { return GUIStateObjects.QueryStateObject(t, controlID); }

        public static int hotControl { get { return Internal_GetHotControl(); } set { Internal_SetHotControl(value); } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetHotControl(int value);

        public static extern int keyboardControl
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        internal static extern bool mouseUsed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The text copy and paste use; it stays inside the program.
        public static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetGUIDepth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_ExitGUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern GUISkin Internal_GetDefaultSkin(int skinMode);

        // Null when the native side has no skin of that index, never an object of another class.
        internal static GUISkin GetBuiltinSkin(int skin) { return Internal_GetBuiltinSkin(skin) as GUISkin; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Object Internal_GetBuiltinSkin(int skin);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();
        // Whether GUI windows consumed the last event.
        internal static extern bool windowsConsumedEvent { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        internal static extern bool hasModalWindow { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Set while a text field has the keyboard, so that keys go to it.
        internal static extern bool textFieldInput { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        static GUISkin s_FallbackSkin;

        // Without a built-in skin asset, a plain skin made once stands in.
        internal static GUISkin GetDefaultSkin()
        {
            GUISkin skin = Internal_GetDefaultSkin(s_PassSkinMode);
            if (skin != null)
                return skin;
            if (s_FallbackSkin == null)
                s_FallbackSkin = ScriptableObject.CreateInstance<GUISkin>();
            return s_FallbackSkin;
        }

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint) { return GUIClip.Unclip(guiPoint) + s_ScreenOffset; }
        public static Rect GUIToScreenRect(Rect guiRect)
        {
            Vector2 corner = GUIToScreenPoint(new Vector2(guiRect.x, guiRect.y));
            return new Rect(corner.x, corner.y, guiRect.width, guiRect.height);
        }
        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint) { return GUIClip.Clip(screenPoint - s_ScreenOffset); }
        public static Rect ScreenToGUIRect(Rect screenRect)
        {
            Vector2 corner = ScreenToGUIPoint(new Vector2(screenRect.x, screenRect.y));
            return new Rect(corner.x, corner.y, screenRect.width, screenRect.height);
        }

        // The pivot is in GUI space; rotation is in degrees about the screen's normal.
        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 old = GUI.matrix;
            // The pivot's screen point is taken without the old matrix, which the result then follows.
            GUI.matrix = Matrix4x4.identity;
            Vector2 unclipped = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(unclipped.x, unclipped.y, 0);
            GUI.matrix = AroundPivot(pivot, Quaternion.Euler(0, 0, angle), Vector3.one) * old;
        }

        // Unlike the rotation, the pivot is found under the current matrix.
        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 old = GUI.matrix;
            Vector2 unclipped = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(unclipped.x, unclipped.y, 0);
            GUI.matrix = AroundPivot(pivot, Quaternion.identity, new Vector3(scale.x, scale.y, 1)) * old;
        }

        static Matrix4x4 AroundPivot(Vector3 pivot, Quaternion rotation, Vector3 scale)
        {
            return Matrix4x4.TRS(pivot, rotation, scale) * Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
        }

        public static void ExitGUI() { throw new GUIExitException(); }

        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
            s_PassSkinMode = skinMode;
            s_PassOwnerID = instanceID;
            GUI.skin = null;
            if (useGUILayout != 0)
            {
                GUILayoutUtility.SelectIDList(instanceID, false);
                GUILayoutUtility.Begin(instanceID);
            }
            GUI.changed = false;
        }

        internal static void EndGUI(int layoutType)
        {
            try
            {
                if (Event.current.type == EventType.Layout)
                {
                    if (layoutType == 1)
                        GUILayoutUtility.Layout();
                    else if (layoutType == 2)
                        GUILayoutUtility.LayoutFromEditorWindow();
                }
                GUILayoutUtility.SelectIDList(s_PassOwnerID, false);
                GUIContent.ClearStaticCache();
            }
            finally
            {
                Internal_ExitGUI();
            }
        }

        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitException) && !(exception.InnerException is GUIExitException))
                return false;
            Internal_ExitGUI();
            return true;
        }

        internal static void CheckOnGUI()
        {
            if (Internal_GetGUIDepth() <= 0)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }
    }
}
