// A node of the layout tree: stacks its entries vertically or horizontally, measures them (widths first,
// then heights) and places them in the rectangle it is given.
using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    internal class GUILayoutGroup : GUILayoutEntry
    {
        public List<GUILayoutEntry> entries = new List<GUILayoutEntry>();
        // Plain numbers rather than a native offset record: groups are made anew in every Layout event.
        public LayoutMargins groupMargin;
        public bool isVertical = true;
        public bool resetCoords = false;
        public float spacing = 0;
        public bool isWindow = false;
        public int windowID = -1;
        public int cursor = 0;
        protected int stretchableCountX = 100, stretchableCountY = 100;
        protected bool heightOptionSeen = false, widthOptionSeen = false;
        protected float childMinWidth = 100, childMaxWidth = 100, childMinHeight = 100, childMaxHeight = 100;

        public GUILayoutGroup() : base(0, 0, 0, 0, GUIStyle.none) { }

        // The group as a new one given style makes it, for LayoutEntryPool: entries emptied, every field at
        // its default.
        internal void Reset(GUIStyle style)
        {
            entries.Clear();
            isVertical = true;
            resetCoords = false;
            spacing = 0;
            isWindow = false;
            windowID = -1;
            cursor = 0;
            stretchableCountX = stretchableCountY = 100;
            heightOptionSeen = widthOptionSeen = false;
            childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100;
            minWidth = maxWidth = minHeight = maxHeight = 0;
            rect = new Rect(0, 0, 0, 0);
            this.style = style;
        }

        // A copy: the group's own margin is groupMargin.
        public override RectOffset margin
        {
            get { return new RectOffset(groupMargin.left, groupMargin.right, groupMargin.top, groupMargin.bottom); }
        }
        internal override LayoutMargins Margins() { return groupMargin; }

        public override void ApplyOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            base.ApplyOptions(options);
            foreach (GUILayoutOption option in options)
            {
                switch (option.type)
                {
                    case GUILayoutOption.Type.fixedWidth:
                    case GUILayoutOption.Type.minWidth:
                    case GUILayoutOption.Type.maxWidth: widthOptionSeen = true; break;
                    case GUILayoutOption.Type.fixedHeight:
                    case GUILayoutOption.Type.minHeight:
                    case GUILayoutOption.Type.maxHeight: heightOptionSeen = true; break;
                    case GUILayoutOption.Type.spacing: spacing = (int)option.value; break;
                }
            }
        }

        protected override void ApplyStyleSettings(GUIStyle style)
        {
            LayoutStyleValues values = style.layoutValues;
            SetStyle(style, values.fixedWidth, values.fixedHeight, values.stretchWidth, values.stretchHeight);
            groupMargin = values.margin;
        }

        public void Add(GUILayoutEntry entry) { entries.Add(entry); }
        public void ResetCursor() { cursor = 0; }

        public GUILayoutEntry GetNext()
        {
            if (cursor < entries.Count)
                return entries[cursor++];
            throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " + entries.Count +
                                        " controls when doing " + Event.current.rawType + "\nAborting");
        }

        // The rectangle of the entry handed out last; before any, an error and a dummy rectangle.
        public Rect GetLast()
        {
            if (cursor == 0)
            {
                Debug.LogError("You cannot call GetLast immediately after beginning a group.");
                return new Rect(0, 0, 1, 1);
            }
            if (cursor > entries.Count)
            {
                Debug.LogError("Getting control " + cursor + "'s position in a group with only " + entries.Count +
                               " controls when doing " + Event.current.type);
                return new Rect(0, 0, 1, 1);
            }
            return entries[cursor - 1].rect;
        }

        static bool IsSpace(GUILayoutEntry entry) { return GUILayoutUtility.IsSpaceStyle(entry.style); }

        public override void CalcWidth()
        {
            if (entries.Count == 0)
            {
                maxWidth = minWidth = style.layoutValues.padding.horizontal;
                return;
            }
            childMinWidth = childMaxWidth = 0;
            int leftMarginMin = 0, rightMarginMin = 0;
            stretchableCountX = 0;
            bool first = true;
            if (isVertical)
            {
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    e.CalcWidth();
                    LayoutMargins m = e.Margins();
                    if (!IsSpace(e))
                    {
                        if (first) { leftMarginMin = m.left; rightMarginMin = m.right; first = false; }
                        else { leftMarginMin = Math.Min(m.left, leftMarginMin); rightMarginMin = Math.Min(m.right, rightMarginMin); }
                        childMinWidth = Math.Max(e.minWidth + m.horizontal, childMinWidth);
                        childMaxWidth = Math.Max(e.maxWidth + m.horizontal, childMaxWidth);
                    }
                    stretchableCountX += e.stretchWidth;
                }
                childMinWidth -= leftMarginMin + rightMarginMin;
                childMaxWidth -= leftMarginMin + rightMarginMin;
            }
            else
            {
                int lastMargin = 0;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    e.CalcWidth();
                    LayoutMargins m = e.Margins();
                    if (!IsSpace(e))
                    {
                        int gap = first ? 0 : Math.Max(lastMargin, m.left);
                        first = false;
                        childMinWidth += e.minWidth + spacing + gap;
                        childMaxWidth += e.maxWidth + spacing + gap;
                        lastMargin = m.right;
                    }
                    else
                    {
                        childMinWidth += e.minWidth;
                        childMaxWidth += e.maxWidth;
                    }
                    stretchableCountX += e.stretchWidth;
                }
                childMinWidth -= spacing;
                childMaxWidth -= spacing;
                leftMarginMin = entries[0].Margins().left;
                rightMarginMin = lastMargin;
            }
            LayoutStyleValues own = style.layoutValues;
            float leftPadding, rightPadding;
            if (style == GUIStyle.none && !heightOptionSeen)
            {
                groupMargin.left = leftMarginMin;
                groupMargin.right = rightMarginMin;
                leftPadding = rightPadding = 0;
            }
            else
            {
                leftPadding = Math.Max(own.padding.left, leftMarginMin);
                rightPadding = Math.Max(own.padding.right, rightMarginMin);
            }
            minWidth = Math.Max(minWidth, childMinWidth + leftPadding + rightPadding);
            if (maxWidth == 0)
            {
                stretchWidth += stretchableCountX + own.stretchWidth;
                maxWidth = childMaxWidth + leftPadding + rightPadding;
            }
            else
                stretchWidth = 0;
            maxWidth = Math.Max(maxWidth, minWidth);
            if (own.fixedWidth != 0)
            {
                maxWidth = minWidth = own.fixedWidth;
                stretchWidth = 0;
            }
        }

        public override void CalcHeight()
        {
            if (entries.Count == 0)
            {
                maxHeight = minHeight = style.layoutValues.padding.vertical;
                return;
            }
            childMinHeight = childMaxHeight = 0;
            int topMarginMin = 0, bottomMarginMin = 0;
            stretchableCountY = 0;
            bool first = true;
            if (isVertical)
            {
                int lastMargin = 0;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    e.CalcHeight();
                    LayoutMargins m = e.Margins();
                    if (!IsSpace(e))
                    {
                        int gap = first ? 0 : Math.Max(lastMargin, m.top);
                        first = false;
                        childMinHeight += e.minHeight + spacing + gap;
                        childMaxHeight += e.maxHeight + spacing + gap;
                        lastMargin = m.bottom;
                    }
                    else
                    {
                        childMinHeight += e.minHeight;
                        childMaxHeight += e.maxHeight;
                    }
                    stretchableCountY += e.stretchHeight;
                }
                childMinHeight -= spacing;
                childMaxHeight -= spacing;
                topMarginMin = entries[0].Margins().top;
                bottomMarginMin = lastMargin;
            }
            else
            {
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    e.CalcHeight();
                    LayoutMargins m = e.Margins();
                    if (!IsSpace(e))
                    {
                        if (first) { topMarginMin = m.top; bottomMarginMin = m.bottom; first = false; }
                        else { topMarginMin = Math.Min(m.top, topMarginMin); bottomMarginMin = Math.Min(m.bottom, bottomMarginMin); }
                        childMinHeight = Math.Max(e.minHeight, childMinHeight);
                        childMaxHeight = Math.Max(e.maxHeight, childMaxHeight);
                    }
                    stretchableCountY += e.stretchHeight;
                }
            }
            LayoutStyleValues own = style.layoutValues;
            float topPadding, bottomPadding;
            if (style == GUIStyle.none && !widthOptionSeen)
            {
                groupMargin.top = topMarginMin;
                groupMargin.bottom = bottomMarginMin;
                topPadding = bottomPadding = 0;
            }
            else
            {
                topPadding = Math.Max(own.padding.top, topMarginMin);
                bottomPadding = Math.Max(own.padding.bottom, bottomMarginMin);
            }
            minHeight = Math.Max(minHeight, childMinHeight + topPadding + bottomPadding);
            if (maxHeight == 0)
            {
                stretchHeight += stretchableCountY + own.stretchHeight;
                maxHeight = childMaxHeight + topPadding + bottomPadding;
            }
            else
                stretchHeight = 0;
            maxHeight = Math.Max(maxHeight, minHeight);
            if (own.fixedHeight != 0)
            {
                maxHeight = minHeight = own.fixedHeight;
                stretchHeight = 0;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            if (resetCoords)
                x = 0;
            LayoutMargins padding = style.layoutValues.padding;
            if (!isVertical)
            {
                if (style != GUIStyle.none)
                {
                    float leftMar = padding.left, rightMar = padding.right;
                    if (entries.Count != 0)
                    {
                        leftMar = Math.Max(leftMar, entries[0].Margins().left);
                        rightMar = Math.Max(rightMar, entries[entries.Count - 1].Margins().right);
                    }
                    x += leftMar;
                    width -= rightMar + leftMar;
                }
                float avail = width - spacing * (entries.Count - 1);
                float t = 0;
                if (childMinWidth != childMaxWidth)
                    t = Mathf.Clamp((avail - childMinWidth) / (childMaxWidth - childMinWidth), 0, 1);
                float extra = 0;
                if (avail > childMaxWidth && stretchableCountX > 0)
                    extra = (avail - childMaxWidth) / stretchableCountX;
                int lastMargin = 0;
                bool first = true;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    float w = Mathf.Lerp(e.minWidth, e.maxWidth, t) + extra * e.stretchWidth;
                    if (!IsSpace(e))
                    {
                        LayoutMargins margins = e.Margins();
                        int m = margins.left;
                        if (first) { m = 0; first = false; }
                        x += Math.Max(lastMargin, m);
                        lastMargin = margins.right;
                    }
                    e.SetHorizontal(Mathf.Round(x), Mathf.Round(w));
                    x += w + spacing;
                }
            }
            else if (style != GUIStyle.none)
            {
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    LayoutMargins margins = e.Margins();
                    float xMar = Math.Max(margins.left, padding.left);
                    float left = x + xMar;
                    float w = width - Math.Max(margins.right, padding.right) - xMar;
                    e.SetHorizontal(left, e.stretchWidth != 0 ? w : Mathf.Clamp(w, e.minWidth, e.maxWidth));
                }
            }
            else
            {
                float x0 = x - groupMargin.left, w0 = width + groupMargin.horizontal;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    LayoutMargins margins = e.Margins();
                    float left = x0 + margins.left, w = w0 - margins.horizontal;
                    e.SetHorizontal(left, e.stretchWidth != 0 ? w : Mathf.Clamp(w, e.minWidth, e.maxWidth));
                }
            }
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (entries.Count == 0)
                return;
            if (resetCoords)
                y = 0;
            LayoutMargins padding = style.layoutValues.padding;
            if (isVertical)
            {
                if (style != GUIStyle.none)
                {
                    float topMar = Math.Max(padding.top, entries[0].Margins().top);
                    float bottomMar = Math.Max(padding.bottom, entries[entries.Count - 1].Margins().bottom);
                    y += topMar;
                    height -= bottomMar + topMar;
                }
                float avail = height - spacing * (entries.Count - 1);
                float t = 0;
                if (childMinHeight != childMaxHeight)
                    t = Mathf.Clamp((avail - childMinHeight) / (childMaxHeight - childMinHeight), 0, 1);
                float extra = 0;
                if (avail > childMaxHeight && stretchableCountY > 0)
                    extra = (avail - childMaxHeight) / stretchableCountY;
                int lastMargin = 0;
                bool first = true;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    float h = Mathf.Lerp(e.minHeight, e.maxHeight, t) + extra * e.stretchHeight;
                    if (!IsSpace(e))
                    {
                        LayoutMargins margins = e.Margins();
                        int m = margins.top;
                        if (first) { m = 0; first = false; }
                        y += Math.Max(lastMargin, m);
                        lastMargin = margins.bottom;
                    }
                    e.SetVertical(Mathf.Round(y), Mathf.Round(h));
                    y += h + spacing;
                }
            }
            else if (style != GUIStyle.none)
            {
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    LayoutMargins margins = e.Margins();
                    float yMar = Math.Max(margins.top, padding.top);
                    float top = y + yMar;
                    float h = height - Math.Max(margins.bottom, padding.bottom) - yMar;
                    e.SetVertical(top, e.stretchHeight != 0 ? h : Mathf.Clamp(h, e.minHeight, e.maxHeight));
                }
            }
            else
            {
                float y0 = y - groupMargin.top, h0 = height + groupMargin.vertical;
                for (int i = 0, n = entries.Count; i < n; ++i)
                {
                    GUILayoutEntry e = entries[i];
                    LayoutMargins margins = e.Margins();
                    float top = y0 + margins.top, h = h0 - margins.vertical;
                    e.SetVertical(top, e.stretchHeight != 0 ? h : Mathf.Clamp(h, e.minHeight, e.maxHeight));
                }
            }
        }
    }
}
