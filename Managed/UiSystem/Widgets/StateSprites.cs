// The sprites a sprite-swap transition shows for the hovered, pushed and unavailable states; idle (or a
// null entry) shows the graphic's own sprite.
using System;

namespace NorvoEngine.UI
{
    [Serializable]
    public struct StateSprites
    {
        [SerializeField] Sprite m_HoverSprite;
        [SerializeField] Sprite m_PushedSprite;
        [SerializeField] Sprite m_UnavailableSprite;

        public Sprite hoverSprite { get { return m_HoverSprite; } set { m_HoverSprite = value; } }
        public Sprite pushedSprite { get { return m_PushedSprite; } set { m_PushedSprite = value; } }
        public Sprite unavailableSprite { get { return m_UnavailableSprite; } set { m_UnavailableSprite = value; } }
    }
}
