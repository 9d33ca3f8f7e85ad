using NorvoEngine;

namespace SpriteToolkit
{
    // Places its nested layouts one after another, in a column from the top or a row from the left. Each
    // item's length along the run is its own (keepLayoutSize), a percentage of what is left of the run
    // (a second 50 % item gets 25 %), or a proportional share of the rest.
    public class sp2dUIRowColumnFrame : sp2dUIArrangingFrame
    {
        public bool horizontal;
        public bool expandAcross = true;
        public Vector2 margin = Vector2.zero; // x left and right, y top and bottom
        public float spacing;

        public override void ArrangeItems()
        {
            int count = layoutItems.Count;
            if (count == 0)
                return;
            int run = horizontal ? 0 : 1, across = 1 - run;
            float runMargin = margin[run];
            float available = (boundsMax[run] - boundsMin[run]) - 2f * runMargin - spacing * (count - 1);

            var sizes = new float[count];
            float fillLeft = 1f, remaining = available, proportionTotal = 0f;
            for (int i = 0; i < count; ++i)
            {
                sp2dUIFrameEntry item = layoutItems[i];
                if (item.keepLayoutSize)
                {
                    sizes[i] = item.layout != null ? item.layout.boundsMax[run] - item.layout.boundsMin[run] : 0f;
                    remaining -= sizes[i];
                }
                else if (item.fillPercentage > 0f)
                {
                    float fraction = fillLeft * item.fillPercentage / 100f;
                    sizes[i] = available * fraction;
                    remaining -= sizes[i];
                    fillLeft -= fraction;
                }
                else
                    proportionTotal += item.sizeProportion;
            }
            for (int i = 0; i < count; ++i)
            {
                sp2dUIFrameEntry item = layoutItems[i];
                if (!item.keepLayoutSize && !(item.fillPercentage > 0f))
                    sizes[i] = proportionTotal != 0f ? remaining * item.sizeProportion / proportionTotal : 0f;
            }

            innerSize[across] = boundsMax[across] - boundsMin[across];
            innerSize[run] = 2f * runMargin + spacing * (count - 1);

            float cursor = 0f;
            for (int i = 0; i < count; ++i)
            {
                sp2dUIFrameEntry item = layoutItems[i];
                if (item.layout == null)
                {
                    Debug.LogError(sp2dUIConstants.kArrangedItemWithoutLayout + name);
                    continue;
                }
                Vector3 min, max;
                AcrossCorners(item.layout, across, out min, out max);
                if (horizontal)
                {
                    min.x = boundsMin.x + margin.x + cursor;
                    max.x = min.x + sizes[i];
                }
                else
                {
                    max.y = boundsMax.y - margin.y - cursor;
                    min.y = max.y - sizes[i];
                }
                min.z = max.z = 0f;
                Matrix4x4 toWorld = transform.localToWorldMatrix;
                item.layout.SetBounds(toWorld.MultiplyPoint(min), toWorld.MultiplyPoint(max));
                cursor += sizes[i] + spacing;
                innerSize[run] += sizes[i];
            }
        }

        // The item's corners across the run: the box minus the margin, or the item's own, in this space.
        void AcrossCorners(sp2dUIFrame nested, int across, out Vector3 min, out Vector3 max)
        {
            min = Vector3.zero;
            max = Vector3.zero;
            if (expandAcross)
            {
                min[across] = boundsMin[across] + margin[across];
                max[across] = boundsMax[across] - margin[across];
                return;
            }
            Matrix4x4 toHere = transform.worldToLocalMatrix * nested.transform.localToWorldMatrix;
            min[across] = toHere.MultiplyPoint(nested.boundsMin)[across];
            max[across] = toHere.MultiplyPoint(nested.boundsMax)[across];
        }
    }
}
