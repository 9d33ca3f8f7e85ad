using NorvoEngine;

namespace SpriteToolkit
{
    // One frame of a sprite clip: the sprite it shows and an optional event. The animator reads only
    // the sprite and hasEvent; the payload is for the event's handlers, which read the frame themselves.
    [System.Serializable]
    public class sp2dSpriteAnimationFrame
    {
        public sp2dSpriteCollectionData collection;
        public int spriteId;
        public bool hasEvent;
        public string eventText = "";
        public int eventInt;
        public float eventFloat;

        public void CopyFrom(sp2dSpriteAnimationFrame source) { CopyFrom(source, true); }

        public void CopyFrom(sp2dSpriteAnimationFrame source, bool withEvent)
        {
            collection = source.collection;
            spriteId = source.spriteId;
            if (withEvent)
                CopyEventFrom(source);
        }

        public void CopyEventFrom(sp2dSpriteAnimationFrame source)
        {
            hasEvent = source.hasEvent;
            eventText = source.eventText;
            eventInt = source.eventInt;
            eventFloat = source.eventFloat;
        }

        public void ClearEvent()
        {
            hasEvent = false;
            eventInt = 0;
            eventFloat = 0;
            eventText = "";
        }
    }
}
