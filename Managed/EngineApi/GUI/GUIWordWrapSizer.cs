// The layout entry of word-wrapping content: its height depends on the width it is given.
namespace NorvoEngine
{
    internal sealed class GUIWordWrapSizer : GUILayoutEntry
    {
        readonly GUIContent content;
        // Heights fixed by options, 0 when none.
        readonly float forcedMinHeight, forcedMaxHeight;

        public GUIWordWrapSizer(GUIStyle style, GUIContent content, GUILayoutOption[] options) : base(0, 0, 0, 0, style)
        {
            // A copy: the caller's content is usually the shared temporary one.
            this.content = new GUIContent(content);
            ApplyOptions(options);
            forcedMinHeight = minHeight;
            forcedMaxHeight = maxHeight;
        }

        public override void CalcWidth()
        {
            if (minWidth != 0 && maxWidth != 0)
                return;
            float min, max;
            style.CalcMinMaxWidth(content, out min, out max);
            if (minWidth == 0)
                minWidth = min;
            if (maxWidth == 0)
                maxWidth = max;
        }

        public override void CalcHeight()
        {
            if (forcedMinHeight != 0 && forcedMaxHeight != 0)
                return;
            float h = style.CalcHeight(content, rect.width);
            minHeight = forcedMinHeight != 0 ? forcedMinHeight : h;
            maxHeight = forcedMaxHeight != 0 ? forcedMaxHeight : h;
        }
    }
}
