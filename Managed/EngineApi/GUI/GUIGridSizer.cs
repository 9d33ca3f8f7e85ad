// The layout entry of a selection grid: a grid of equal buttons, measured from the widest and tallest content
// unless the style or the options fix the button size.
namespace NorvoEngine
{
    internal sealed class GUIGridSizer : GUILayoutEntry
    {
        readonly int count, xCount;
        // -1 marks a size not determined yet.
        readonly float minButtonWidth = -1, maxButtonWidth = -1, minButtonHeight = -1, maxButtonHeight = -1;

        int rows { get { return count / xCount + (count % xCount != 0 ? 1 : 0); } }

        GUIGridSizer(GUIContent[] contents, int xCount, GUIStyle buttonStyle, GUILayoutOption[] options)
            : base(0, 0, 0, 0, GUIStyle.none)
        {
            count = contents.Length;
            this.xCount = xCount;
            ApplyStyleSettings(buttonStyle);
            ApplyOptions(options);
            // Without columns there is nothing to measure: the sizes stay as the options left them.
            if (xCount == 0)
                return;
            float hSpacing = (xCount - 1) * System.Math.Max(buttonStyle.margin.left, buttonStyle.margin.right);
            float vSpacing = (rows - 1) * System.Math.Max(buttonStyle.margin.top, buttonStyle.margin.bottom);
            if (buttonStyle.fixedWidth != 0)
                minButtonWidth = maxButtonWidth = buttonStyle.fixedWidth;
            if (buttonStyle.fixedHeight != 0)
                minButtonHeight = maxButtonHeight = buttonStyle.fixedHeight;
            if (minButtonWidth == -1)
            {
                if (minWidth != 0)
                    minButtonWidth = (minWidth - hSpacing) / xCount;
                if (maxWidth != 0)
                    maxButtonWidth = (maxWidth - hSpacing) / xCount;
            }
            if (minButtonHeight == -1)
            {
                if (minHeight != 0)
                    minButtonHeight = (minHeight - vSpacing) / rows;
                if (maxHeight != 0)
                    maxButtonHeight = (maxHeight - vSpacing) / rows;
            }
            if (minButtonWidth == -1 || maxButtonWidth == -1 || minButtonHeight == -1 || maxButtonHeight == -1)
            {
                float w = 0, h = 0;
                foreach (GUIContent content in contents)
                {
                    Vector2 size = buttonStyle.CalcSize(content);
                    w = Mathf.Max(w, size.x);
                    h = Mathf.Max(h, size.y);
                }
                if (minButtonWidth == -1)
                    minButtonWidth = maxButtonWidth != -1 ? Mathf.Min(w, maxButtonWidth) : w;
                if (maxButtonWidth == -1)
                    maxButtonWidth = minButtonWidth != -1 ? Mathf.Max(w, minButtonWidth) : w;
                if (minButtonHeight == -1)
                    minButtonHeight = maxButtonHeight != -1 ? Mathf.Min(h, maxButtonHeight) : h;
                if (maxButtonHeight == -1)
                {
                    if (minButtonHeight != -1)
                        maxHeight = Mathf.Max(maxHeight, minButtonHeight);
                    maxButtonHeight = maxHeight;
                }
            }
            minWidth = minButtonWidth * xCount + hSpacing;
            maxWidth = maxButtonWidth * xCount + hSpacing;
            minHeight = minButtonHeight * rows + vSpacing;
            maxHeight = maxButtonHeight * rows + vSpacing;
        }

        public static Rect GetRect(GUIContent[] contents, int xCount, GUIStyle style, GUILayoutOption[] options)
        {
            switch (Event.current.type)
            {
            case EventType.Layout:
                GUILayoutUtility.current.topLevel.Add(new GUIGridSizer(contents, xCount, style, options));
                return new Rect();
            case EventType.Used:
                return new Rect(0, 0, 1, 1);
            default:
                return GUILayoutUtility.current.topLevel.GetNext().rect;
            }
        }
    }
}
