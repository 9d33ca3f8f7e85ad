using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // A box that places nested layouts itself instead of anchoring its items: every reshape re-arranges
    // them and raises OnContentChanged; innerSize is the length of the arranged content on each axis.
    public abstract class sp2dUIArrangingFrame : sp2dUIFrame
    {
        public Vector2 innerSize = Vector2.zero;
        Action onContentChanged;

        public event Action OnContentChanged
        {
            add { lock (this) onContentChanged += value; }
            remove { lock (this) onContentChanged -= value; }
        }

        public Vector2 InnerSize { get { return innerSize; } }

        public void AddLayout(sp2dUIFrame layout, sp2dUIFrameEntry item)
        {
            InsertLayout(layout, item, layoutItems.Count);
        }

        public void InsertLayout(sp2dUIFrame layout, sp2dUIFrameEntry item, int index)
        {
            if (layout == null || item == null)
            {
                Debug.LogError(sp2dUIConstants.kNoLayoutToAdd + name);
                return;
            }
            item.gameObj = layout.gameObject;
            item.layout = layout;
            layoutItems.Insert(Mathf.Clamp(index, 0, layoutItems.Count), item);
            layout.transform.parent = transform;
            Refresh();
        }

        public void RemoveLayout(sp2dUIFrame layout)
        {
            int at = layoutItems.FindIndex(item => item.layout == layout);
            if (at >= 0)
            {
                layoutItems.RemoveAt(at);
                if (layout != null)
                    layout.transform.parent = null;
            }
            Refresh();
        }

        // No anchoring, no collider and no OnResized: the arrangement decides where the items go.
        public override void Reshape(Vector3 deltaMin, Vector3 deltaMax, bool updateChildren)
        {
            // An arranging box moves to its corner without its transform's scale and turn.
            MoveBounds(deltaMin, deltaMax, false);
            ArrangeItems();
            if (onContentChanged != null)
                onContentChanged();
        }

        public abstract void ArrangeItems();
    }
}
