// The automatic layout's engine: one layout tree per OnGUI owner and per window; the Layout event builds
// the tree and lays it out, later events read the placed rectangles back in the same order.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class GUILayoutUtility
    {
        internal sealed class LayoutCache
        {
            internal GUILayoutGroup topLevel = new GUILayoutGroup();
            internal Stack<GUILayoutGroup> layoutGroups = new Stack<GUILayoutGroup>();
            internal GUILayoutGroup windows = new GUILayoutGroup();

            internal LayoutCache() { layoutGroups.Push(topLevel); }
        }

        static readonly Dictionary<int, LayoutCache> storedLayouts = new Dictionary<int, LayoutCache>();
        static readonly Dictionary<int, LayoutCache> storedWindows = new Dictionary<int, LayoutCache>();
        internal static LayoutCache current = new LayoutCache();
        static readonly Rect kDummyRect = new Rect(0, 0, 1, 1);
        static GUIStyle s_SpaceStyle;
        // Non-zero while the layout measures and places a tree (no script code runs then): styles read their
        // layout values once per pass.
        internal static int measurePass;
        static int s_LastMeasurePass;

        // The group the next rectangle request or group goes into.
        internal static GUILayoutGroup topLevel { get { return current.topLevel; } }

        internal static LayoutCache SelectIDList(int instanceID, bool isWindow)
        {
            Dictionary<int, LayoutCache> store = isWindow ? storedWindows : storedLayouts;
            LayoutCache cache;
            if (!store.TryGetValue(instanceID, out cache))
            {
                cache = new LayoutCache();
                store[instanceID] = cache;
            }
            current.topLevel = cache.topLevel;
            current.layoutGroups = cache.layoutGroups;
            current.windows = cache.windows;
            return cache;
        }

        internal static void Begin(int instanceID) { BeginTree(SelectIDList(instanceID, false), -1, null, null); }

        internal static void BeginWindow(int windowID, GUIStyle style, GUILayoutOption[] options)
        {
            BeginTree(SelectIDList(windowID, true), windowID, style, options);
        }

        static void BeginTree(LayoutCache cache, int windowID, GUIStyle style, GUILayoutOption[] options)
        {
            if (Event.current.type == EventType.Layout)
            {
                // The tree of the last Layout event is dropped: its entries make the new one.
                LayoutEntryPool.Recycle(cache.topLevel);
                LayoutEntryPool.Recycle(cache.windows);
                GUILayoutGroup root = LayoutEntryPool.Group(windowID != -1 ? style : GUIStyle.none);
                if (windowID != -1)
                {
                    root.windowID = windowID;
                    if (options != null)
                        root.ApplyOptions(options);
                }
                current.topLevel = cache.topLevel = root;
                current.layoutGroups.Clear();
                current.layoutGroups.Push(root);
                current.windows = cache.windows = LayoutEntryPool.Group(GUIStyle.none);
            }
            else
            {
                current.topLevel = cache.topLevel;
                current.layoutGroups = cache.layoutGroups;
                current.windows = cache.windows;
            }
        }

        static int BeginMeasurePass()
        {
            int outer = measurePass;
            if (++s_LastMeasurePass == 0)
                s_LastMeasurePass = 1;
            measurePass = s_LastMeasurePass;
            return outer;
        }

        internal static void Layout()
        {
            int outer = BeginMeasurePass();
            try
            {
                LayoutTree();
            }
            finally
            {
                measurePass = outer;
            }
        }

        static void LayoutTree()
        {
            if (current.topLevel.windowID == -1)
            {
                current.topLevel.CalcWidth();
                current.topLevel.SetHorizontal(0, Mathf.Min(Screen.width, current.topLevel.maxWidth));
                current.topLevel.CalcHeight();
                current.topLevel.SetVertical(0, Mathf.Min(Screen.height, current.topLevel.maxHeight));
                LayoutFreeGroup(current.windows);
            }
            else
            {
                LayoutSingleGroup(current.topLevel);
                LayoutFreeGroup(current.windows);
            }
        }

        // The screen tree at the full screen size, whatever the root's maximum.
        internal static void LayoutFromEditorWindow()
        {
            int outer = BeginMeasurePass();
            try
            {
                current.topLevel.CalcWidth();
                current.topLevel.SetHorizontal(0, Screen.width);
                current.topLevel.CalcHeight();
                current.topLevel.SetVertical(0, Screen.height);
                LayoutFreeGroup(current.windows);
            }
            finally
            {
                measurePass = outer;
            }
        }

        // The screen tree laid out at the given width; answers the height it needs at least (0 for a window).
        internal static float LayoutFromInspector(float width)
        {
            int outer = BeginMeasurePass();
            try
            {
                return LayoutTreeAt(width);
            }
            finally
            {
                measurePass = outer;
            }
        }

        static float LayoutTreeAt(float width)
        {
            GUILayoutGroup root = current.topLevel;
            if (root != null && root.windowID == -1)
            {
                root.CalcWidth();
                root.SetHorizontal(0, width);
                root.CalcHeight();
                root.SetVertical(0, Mathf.Min(Screen.height, root.maxHeight));
                float height = root.minHeight;
                LayoutFreeGroup(current.windows);
                return height;
            }
            if (root != null)
                LayoutSingleGroup(root);
            return 0;
        }

        internal static void LayoutFreeGroup(GUILayoutGroup toplevel)
        {
            foreach (GUILayoutEntry entry in toplevel.entries)
                LayoutSingleGroup((GUILayoutGroup)entry);
            toplevel.ResetCursor();
        }

        static void LayoutSingleGroup(GUILayoutGroup g)
        {
            if (!g.isWindow)
            {
                float min = g.minWidth, max = g.maxWidth;
                g.CalcWidth();
                g.SetHorizontal(g.rect.x, Mathf.Clamp(g.maxWidth, min, max));
                min = g.minHeight;
                max = g.maxHeight;
                g.CalcHeight();
                g.SetVertical(g.rect.y, Mathf.Clamp(g.maxHeight, min, max));
            }
            else
            {
                g.CalcWidth();
                Rect r = Internal_GetWindowRect(g.windowID);
                g.SetHorizontal(r.x, Mathf.Clamp(r.width, g.minWidth, g.maxWidth));
                g.CalcHeight();
                g.SetVertical(r.y, Mathf.Clamp(r.height, g.minHeight, g.maxHeight));
                Internal_MoveWindow(g.windowID, g.rect);
            }
        }

        static Rect Internal_GetWindowRect(int windowID)
        {
            Rect result;
            Internal_GetWindowRectInto(windowID, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetWindowRectInto(int windowID, out Rect result);

        // The union of every window's rectangle.
        internal static Rect GetWindowsBounds() { Rect bounds; Internal_GetWindowsBounds(out bounds); return bounds; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetWindowsBounds(out Rect bounds);
        static void Internal_MoveWindow(int windowID, Rect r) { INTERNAL_CALL_Internal_MoveWindow(windowID, ref r); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);

        internal static GUILayoutGroup BeginLayoutGroup(GUIStyle style, GUILayoutOption[] options)
        {
            return BeginLayoutGroup(style, options, typeof(GUILayoutGroup));
        }

        internal static GUILayoutGroup CreateGroupOfType(Type type)
        {
            // The two classes the layout makes are made directly: creating by reflection costs a microsecond.
            if (type == typeof(GUILayoutGroup))
                return new GUILayoutGroup();
            if (type == typeof(GUIScrollGroup))
                return new GUIScrollGroup();
            if (!typeof(GUILayoutGroup).IsAssignableFrom(type))
                throw new ArgumentException("CreateGroupOfType can only create types derived from GUILayoutGroup");
            return (GUILayoutGroup)Activator.CreateInstance(type);
        }

        // A group of layoutType with style set; a plain one may be a recycled one.
        static GUILayoutGroup NewGroup(GUIStyle style, Type layoutType)
        {
            if (layoutType == typeof(GUILayoutGroup))
                return LayoutEntryPool.Group(style);
            GUILayoutGroup g = CreateGroupOfType(layoutType);
            g.style = style;
            return g;
        }

        // layoutType is the group class the Layout event makes (a scroll group for scroll views).
        internal static GUILayoutGroup BeginLayoutGroup(GUIStyle style, GUILayoutOption[] options, Type layoutType)
        {
            GUILayoutGroup g;
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
            {
                g = NewGroup(style, layoutType);
                if (options != null)
                    g.ApplyOptions(options);
                current.topLevel.Add(g);
            }
            else
            {
                g = current.topLevel.GetNext() as GUILayoutGroup;
                if (g == null)
                    throw new ArgumentException("GUILayout: Mismatched LayoutGroup." + Event.current.type);
                g.ResetCursor();
            }
            current.layoutGroups.Push(g);
            current.topLevel = g;
            return g;
        }

        // An area's group lives in the free list beside the windows, not in the flow of the current group.
        internal static GUILayoutGroup BeginLayoutArea(GUIStyle style, Type layoutType)
        {
            GUILayoutGroup g;
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
            {
                g = NewGroup(style, layoutType);
                current.windows.Add(g);
            }
            else
            {
                g = current.windows.GetNext() as GUILayoutGroup;
                if (g == null)
                    throw new ArgumentException("GUILayout: Mismatched LayoutGroup." + Event.current.type);
                g.ResetCursor();
            }
            current.layoutGroups.Push(g);
            current.topLevel = g;
            return g;
        }

        public static Rect GetLastRect()
        {
            EventType type = Event.current.type;
            if (type == EventType.Layout || type == EventType.Used)
                return kDummyRect;
            return current.topLevel.GetLast();
        }

        public static Rect GetAspectRect(float aspect) { return DoGetAspectRect(aspect, null); }
        public static Rect GetAspectRect(float aspect, GUIStyle style) { return DoGetAspectRect(aspect, null); }
        public static Rect GetAspectRect(float aspect, params GUILayoutOption[] options) { return DoGetAspectRect(aspect, options); }
        public static Rect GetAspectRect(float aspect, GUIStyle style, params GUILayoutOption[] options) { return DoGetAspectRect(aspect, options); }
        static Rect DoGetAspectRect(float aspect, GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
            case EventType.Layout:
                current.topLevel.Add(new GUIAspectSizer(aspect, options));
                return kDummyRect;
            case EventType.Used:
                return kDummyRect;
            default:
                return current.topLevel.GetNext().rect;
            }
        }

        internal static void EndLayoutGroup()
        {
            current.layoutGroups.Pop();
            current.topLevel = current.layoutGroups.Peek();
        }

        public static Rect GetRect(GUIContent content, GUIStyle style) { return DoGetRect(content, style, null); }
        public static Rect GetRect(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(content, style, options);
        }

        static Rect DoGetRect(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            switch (Event.current.type)
            {
                case EventType.Layout:
                    if (content == null)
                    {
                        // The style reports the missing content and measures it as empty.
                        if (style.isHeightDependantOnWidth)
                            current.topLevel.Add(new GUIWordWrapSizer(style, content, options));
                        else
                        {
                            Vector2 empty = style.CalcSize(content);
                            current.topLevel.Add(LayoutEntryPool.Entry(empty.x, empty.x, empty.y, empty.y, style, options));
                        }
                        return kDummyRect;
                    }
                    Vector2 size;
                    LayoutStyleSettings settings = style.MeasureForLayout(content, out size);
                    if (settings.heightDependsOnWidth != 0)
                        current.topLevel.Add(new GUIWordWrapSizer(style, content, options));
                    else
                        current.topLevel.Add(LayoutEntryPool.Entry(size.x, size.x, size.y, size.y, style, settings, options));
                    return kDummyRect;
                case EventType.Used:
                    return kDummyRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        public static Rect GetRect(float width, float height) { return DoGetRect(width, width, height, height, GUIStyle.none, null); }
        public static Rect GetRect(float width, float height, GUIStyle style) { return DoGetRect(width, width, height, height, style, null); }
        public static Rect GetRect(float width, float height, params GUILayoutOption[] options)
        {
            return DoGetRect(width, width, height, height, GUIStyle.none, options);
        }
        public static Rect GetRect(float width, float height, GUIStyle style, params GUILayoutOption[] options)
        {
            return DoGetRect(width, width, height, height, style, options);
        }
        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.none, null);
        }
        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, style, null);
        }
        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                   params GUILayoutOption[] options)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.none, options);
        }
        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                   params GUILayoutOption[] options)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, style, options);
        }

        static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                              GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
                case EventType.Layout:
                    current.topLevel.Add(LayoutEntryPool.Entry(minWidth, maxWidth, minHeight, maxHeight, style, options));
                    return kDummyRect;
                case EventType.Used:
                    return kDummyRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        // Whether style is the spaces' own, without the property's reset of its stretching.
        internal static bool IsSpaceStyle(GUIStyle style) { return style != null && style == s_SpaceStyle; }

        internal static GUIStyle spaceStyle
        {
            get
            {
                if (s_SpaceStyle == null)
                    s_SpaceStyle = new GUIStyle();
                s_SpaceStyle.stretchWidth = false;
                return s_SpaceStyle;
            }
        }
    }
}
