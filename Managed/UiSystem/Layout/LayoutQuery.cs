// The sizes a rect wants, resolved from all its layout elements: the highest priority with an opinion
// (a non-negative value) wins, the largest value among equal priorities, the first one found on a tie.
// Axis 0 is the width, 1 the height; a null rect answers 0.
using System;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public static class LayoutQuery
    {
        static readonly Func<ILayoutElement, float> s_MinWidth = element => element.minWidthHint;
        static readonly Func<ILayoutElement, float> s_PreferredWidth = element => element.preferredWidthHint;
        static readonly Func<ILayoutElement, float> s_FlexibleWidth = element => element.flexibleWidthHint;
        static readonly Func<ILayoutElement, float> s_MinHeight = element => element.minHeightHint;
        static readonly Func<ILayoutElement, float> s_PreferredHeight = element => element.preferredHeightHint;
        static readonly Func<ILayoutElement, float> s_FlexibleHeight = element => element.flexibleHeightHint;

        public static float QueryMinSize(RectTransform rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }

        public static float QueryPreferredSize(RectTransform rect, int axis)
        {
            return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
        }

        public static float QueryFlexibleSize(RectTransform rect, int axis)
        {
            return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
        }

        public static float GetMinWidth(RectTransform rect) { return ResolveLayoutValue(rect, s_MinWidth, 0); }

        public static float GetPreferredWidth(RectTransform rect)
        {
            return Math.Max(ResolveLayoutValue(rect, s_MinWidth, 0), ResolveLayoutValue(rect, s_PreferredWidth, 0));
        }

        public static float GetFlexibleWidth(RectTransform rect) { return ResolveLayoutValue(rect, s_FlexibleWidth, 0); }

        public static float GetMinHeight(RectTransform rect) { return ResolveLayoutValue(rect, s_MinHeight, 0); }

        public static float GetPreferredHeight(RectTransform rect)
        {
            return Math.Max(ResolveLayoutValue(rect, s_MinHeight, 0), ResolveLayoutValue(rect, s_PreferredHeight, 0));
        }

        public static float GetFlexibleHeight(RectTransform rect) { return ResolveLayoutValue(rect, s_FlexibleHeight, 0); }

        public static float ResolveLayoutValue(RectTransform rect, Func<ILayoutElement, float> property, float defaultValue)
        {
            ILayoutElement source;
            return ResolveLayoutValue(rect, property, defaultValue, out source);
        }

        public static float ResolveLayoutValue(RectTransform rect, Func<ILayoutElement, float> property, float defaultValue,
                                               out ILayoutElement source)
        {
            source = null;
            if (rect == null)
                return 0;
            float value = defaultValue;
            int best = int.MinValue;
            List<Component> elements = LayoutComponents.Elements(rect);
            for (int i = 0; i < elements.Count; ++i)
            {
                ILayoutElement element = (ILayoutElement)elements[i];
                int priority = element.hintPriority;
                if (priority < best)
                    continue;
                float candidate = property(element);
                if (candidate < 0)
                    continue;
                if (priority > best)
                {
                    value = candidate;
                    best = priority;
                    source = element;
                }
                else if (candidate > value)
                {
                    value = candidate;
                    source = element;
                }
            }
            SharedListPool<Component>.Release(elements);
            return value;
        }
    }
}
