// The sizes a rect wants, resolved from all its layout elements: the highest priority with an opinion
// (a non-negative value) wins, the largest value among equal priorities, the first one found on a tie.
// Axis 0 is the width, 1 the height; a null rect answers 0.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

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
            return Resolve(LayoutComponents.Filled(rect).elements, property, defaultValue, out source);
        }

        // The three sizes of one axis from one walk over the record's elements, for the containers,
        // which ask for every child in both passes of an axis. Each size is resolved on its own, by the
        // rule above; preferred is then raised to min. The answer is left in the record's sizes fields
        // (no out parameters: the runtime keeps those on the stack), and kept there for the rest of the
        // layout run where the record's elements allow.
        internal static void ResolveAxisSizes(LayoutRectRecord record, int axis)
        {
            if (!LayoutComponents.IsCurrent(record))
                LayoutComponents.Refreshed(record);
            float min = 0, preferred = 0, flexible = 0;
            ILayoutElement[] elements = record.layoutElements;
            int count = record.elements.Count;
            int bestMin = int.MinValue, bestPreferred = int.MinValue, bestFlexible = int.MinValue;
            for (int i = 0; i < count; ++i)
            {
                ILayoutElement element = elements[i];
                int priority = element.hintPriority;
                if (axis == 0)
                {
                    Take(priority, element.minWidthHint, ref min, ref bestMin);
                    Take(priority, element.preferredWidthHint, ref preferred, ref bestPreferred);
                    Take(priority, element.flexibleWidthHint, ref flexible, ref bestFlexible);
                }
                else
                {
                    Take(priority, element.minHeightHint, ref min, ref bestMin);
                    Take(priority, element.preferredHeightHint, ref preferred, ref bestPreferred);
                    Take(priority, element.flexibleHeightHint, ref flexible, ref bestFlexible);
                }
            }
            record.sizesMin = min;
            // Math.Max's answer, NaN included, without its call.
            record.sizesPreferred = min > preferred || float.IsNaN(min) ? min : preferred;
            record.sizesFlexible = flexible;
            record.sizesAxis = axis;
            record.sizesEpoch = record.hintEpoch;
            int run = LayoutComponents.currentRun;
            record.sizesRun = run >= 0 && record.hintsKnown ? run : -1;
        }

        // Whether the record's sizes fields hold the axis's sizes, resolved earlier in this run with
        // nothing its elements report changed since. Inlined into the containers' loops, so a kept
        // answer costs no call.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool HasKeptSizes(LayoutRectRecord record, int axis)
        {
            return LayoutComponents.IsCurrent(record) && record.sizesRun == LayoutComponents.currentRun &&
                   record.sizesAxis == axis && record.sizesEpoch == record.hintEpoch;
        }

        // The containers ask for every child in both passes of each axis: the runtime inlines this
        // only when told to.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static void Take(int priority, float candidate, ref float value, ref int best)
        {
            if (priority < best || candidate < 0)
                return;
            if (priority > best)
            {
                value = candidate;
                best = priority;
            }
            else if (candidate > value)
            {
                value = candidate;
            }
        }

        // Inactive behaviours are already left out of the list.
        static float Resolve(List<Component> elements, Func<ILayoutElement, float> property, float defaultValue,
                             out ILayoutElement source)
        {
            source = null;
            float value = defaultValue;
            int best = int.MinValue;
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
            return value;
        }
    }
}
