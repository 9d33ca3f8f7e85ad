// One laid-out control: its size range, stretch shares and, once placed, its rectangle.
using System;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    // The four sides of a margin as plain numbers: the layout passes read each entry's margin once per
    // pass instead of one call into the native style per side.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutMargins
    {
        public int left, right, top, bottom;

        public LayoutMargins(int left, int right, int top, int bottom)
        {
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }

        public int horizontal { get { return left + right; } }
        public int vertical { get { return top + bottom; } }
    }

    // What the layout reads of a style when an entry is made, in one call.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutStyleSettings
    {
        public float fixedWidth, fixedHeight;
        public int stretchWidth, stretchHeight; // 0 or 1
        public int heightDependsOnWidth;         // 0 or 1, as GUIStyle.isHeightDependantOnWidth
    }

    // What the groups read of a style (their own and their children's), in one call.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutStyleValues
    {
        public LayoutMargins margin, padding;
        public float fixedWidth, fixedHeight;
        public int stretchWidth, stretchHeight; // 0 or 1
    }

    internal class GUILayoutEntry
    {
        GUIStyle m_Style;
        public float minWidth, maxWidth, minHeight, maxHeight;
        public Rect rect = new Rect(0, 0, 0, 0);
        public int stretchWidth, stretchHeight;

        internal static Rect kDummyRect = new Rect(0, 0, 1, 1);

        // For LayoutEntryPool, which sets every field through Reset.
        internal GUILayoutEntry() { }

        public GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style ?? GUIStyle.none;
        }

        public GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                              GUILayoutOption[] options)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style;
            ApplyOptions(options);
        }

        public GUIStyle style { get { return m_Style; } set { m_Style = value; ApplyStyleSettings(value); } }
        public virtual RectOffset margin { get { return style.margin; } }
        // The margin's values now (read once per style in a measuring pass).
        internal virtual LayoutMargins Margins() { return m_Style.layoutMargin; }

        public virtual void CalcWidth() { }
        public virtual void CalcHeight() { }
        public virtual void SetHorizontal(float x, float width) { rect.x = x; rect.width = width; }
        public virtual void SetVertical(float y, float height) { rect.y = y; rect.height = height; }

        protected virtual void ApplyStyleSettings(GUIStyle style)
        {
            LayoutStyleSettings settings = style.layoutSettings;
            SetStyle(style, settings.fixedWidth, settings.fixedHeight, settings.stretchWidth, settings.stretchHeight);
        }

        // What ApplyStyleSettings sets on an entry, from values already read.
        protected void SetStyle(GUIStyle style, float fixedWidth, float fixedHeight, int styleStretchWidth,
                                int styleStretchHeight)
        {
            stretchWidth = fixedWidth == 0 && styleStretchWidth != 0 ? 1 : 0;
            stretchHeight = fixedHeight == 0 && styleStretchHeight != 0 ? 1 : 0;
            m_Style = style;
        }

        // A plain entry as the six-argument constructor makes it, for a style whose settings the caller read:
        // a fresh object or one a replaced tree left (LayoutEntryPool).
        internal void Reset(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                            LayoutStyleSettings settings, GUILayoutOption[] options)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            rect = new Rect(0, 0, 0, 0);
            SetStyle(style, settings.fixedWidth, settings.fixedHeight, settings.stretchWidth, settings.stretchHeight);
            ApplyOptions(options);
        }

        // Drops the style a recycled entry would otherwise keep alive.
        internal void Release() { m_Style = null; }

        public virtual void ApplyOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            foreach (GUILayoutOption option in options)
            {
                switch (option.type)
                {
                    case GUILayoutOption.Type.fixedWidth: minWidth = maxWidth = (float)option.value; stretchWidth = 0; break;
                    case GUILayoutOption.Type.fixedHeight: minHeight = maxHeight = (float)option.value; stretchHeight = 0; break;
                    case GUILayoutOption.Type.minWidth: minWidth = (float)option.value; if (maxWidth < minWidth) maxWidth = minWidth; break;
                    case GUILayoutOption.Type.maxWidth: maxWidth = (float)option.value; if (minWidth > maxWidth) minWidth = maxWidth; stretchWidth = 0; break;
                    case GUILayoutOption.Type.minHeight: minHeight = (float)option.value; if (maxHeight < minHeight) maxHeight = minHeight; break;
                    case GUILayoutOption.Type.maxHeight: maxHeight = (float)option.value; if (minHeight > maxHeight) minHeight = maxHeight; stretchHeight = 0; break;
                    case GUILayoutOption.Type.stretchWidth: stretchWidth = (int)option.value; break;
                    case GUILayoutOption.Type.stretchHeight: stretchHeight = (int)option.value; break;
                }
            }
            if (maxWidth != 0 && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0 && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        public override string ToString()
        {
            return string.Format("{0} {1} ({2},{3},{4},{5})", style != null ? style.name : "NULL", GetType(), rect.x,
                                 rect.x + rect.width, rect.y, rect.y + rect.height);
        }
    }
}
