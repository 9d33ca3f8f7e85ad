using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // One item of a layout box: what it resizes (a sprite, a quad or a nested layout; otherwise it only
    // moves gameObj) and which sides of the box it keeps its distance to. The linear-layout fields are read
    // only by arranging boxes.
    [Serializable]
    public class sp2dUIFrameEntry
    {
        public sp2dBaseSprite sprite;
        public sp2dUIQuad quad;
        public sp2dUIFrame layout;
        public GameObject gameObj;
        public bool fixedLeft, fixedRight, fixedTop, fixedBottom;
        public bool keepLayoutSize;
        public float fillPercentage = -1f; // percent of the run length; used when greater than 0
        public float sizeProportion = 1f;  // weight in the split of what the other items leave
        public Vector3 savedPosition = Vector3.zero;

        public static sp2dUIFrameEntry FixedSizeItem
        {
            get
            {
                var item = new sp2dUIFrameEntry();
                item.keepLayoutSize = true;
                return item;
            }
        }

        public bool HasTarget { get { return sprite != null || quad != null || layout != null; } }
    }
}
