// The group of a layout scroll view: measures its content without limiting it to the space it gets, and
// decides from that whether the view needs a horizontal scrollbar.
namespace NorvoEngine
{
    internal sealed class GUIScrollGroup : GUILayoutGroup
    {
        public GUIStyle horizontalScrollbar, verticalScrollbar;
        public float calcMinWidth, calcMaxWidth, calcMinHeight, calcMaxHeight;
        public float clientWidth, clientHeight;
        public bool allowHorizontalScroll = true, allowVerticalScroll = true;
        public bool needsHorizontalScrollbar, needsVerticalScrollbar;

        // A scroll view asks for little room of its own, whatever its content measures.
        const float kScrollMinimum = 32;

        public override void CalcWidth()
        {
            float savedMin = minWidth, savedMax = maxWidth;
            if (allowHorizontalScroll)
                minWidth = maxWidth = 0;
            base.CalcWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (allowHorizontalScroll)
            {
                if (minWidth > kScrollMinimum)
                    minWidth = kScrollMinimum;
                if (savedMin != 0)
                    minWidth = savedMin;
                if (savedMax != 0)
                {
                    maxWidth = savedMax;
                    stretchWidth = 0;
                }
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            float w = needsVerticalScrollbar ? width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left : width;
            if (allowHorizontalScroll && w < calcMinWidth)
            {
                needsHorizontalScrollbar = true;
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
                base.SetHorizontal(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
                return;
            }
            needsHorizontalScrollbar = false;
            if (allowHorizontalScroll)
            {
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
            }
            base.SetHorizontal(x, w);
            rect.width = width;
            clientWidth = w;
        }

        public override void CalcHeight()
        {
            float savedMin = minHeight, savedMax = maxHeight;
            if (allowVerticalScroll)
                minHeight = maxHeight = 0;
            base.CalcHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontalScrollbar)
            {
                float bar = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (allowVerticalScroll)
            {
                if (minHeight > kScrollMinimum)
                    minHeight = kScrollMinimum;
                if (savedMin != 0)
                    minHeight = savedMin;
                if (savedMax != 0)
                {
                    maxHeight = savedMax;
                    stretchHeight = 0;
                }
            }
        }

        public override void SetVertical(float y, float height)
        {
            float h = needsHorizontalScrollbar ? height - horizontalScrollbar.fixedHeight - horizontalScrollbar.margin.top : height;
            if (allowVerticalScroll && h < calcMinHeight)
            {
                if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
                {
                    // The vertical bar takes width: flow the content again into what is left.
                    clientWidth = rect.width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float outerWidth = rect.width;
                    SetHorizontal(rect.x, clientWidth);
                    CalcHeight();
                    rect.width = outerWidth;
                }
                float savedMin = minHeight, savedMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, calcMinHeight);
                minHeight = savedMin;
                maxHeight = savedMax;
                rect.height = height;
                clientHeight = calcMinHeight;
                return;
            }
            if (allowVerticalScroll)
            {
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
            }
            base.SetVertical(y, h);
            rect.height = height;
            clientHeight = h;
        }
    }
}
