using System.Globalization;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // One tap platform of a puzzle door: its symbol, pressed until the door resets it, and the press,
    // success and failure clips.
    public class PuzzleDoorTapPlatform : MonoBehaviour
    {
        public const string kPressClip = "PlatformPress";
        public const string kSuccessClip = "PlatformSuccess";
        public const string kFailureClip = "PlatformFailure";
        public const string kRefusalClip = "PlatformRefuse";
        public const string kGlowSuffix = "_glow";
        public const string kLitSuffix = "_lit";
        public static readonly string SpriteNamePrefix = "platform_";

        public new Animation animation;
        public sp2dUIItem uiItem;
        public sp2dBaseSprite symbolSprite;
        public sp2dBaseSprite overlay1;
        public sp2dBaseSprite overlay2;
        public sp2dBaseSprite overlay3;
        public bool m_pressed;
        public PuzzleDoorTapPlatformType m_platformType;

        public bool pressed { get { return m_pressed; } }

        public PuzzleDoorTapPlatformType platformType
        {
            get { return m_platformType; }
            set
            {
                if (value == m_platformType)
                    return;
                m_platformType = value;
                ApplyType();
            }
        }

        // Invariant lower case, so the sprite names are the same under every culture.
        public static string SymbolName(PuzzleDoorTapPlatformType type)
        {
            return type.ToString().ToLower(CultureInfo.InvariantCulture);
        }

        void Start() { ApplyType(); }

        public void Refresh() { ApplyType(); }

        public void ApplyType()
        {
            string symbol = SpriteNamePrefix + SymbolName(m_platformType);
            if (symbolSprite)
                symbolSprite.SetSpriteByName(symbol);
            if (overlay1)
                overlay1.SetSpriteByName(symbol + kGlowSuffix);
            if (overlay2)
                overlay2.SetSpriteByName(symbol + kLitSuffix);
            RefreshSprite(symbolSprite);
            RefreshSprite(overlay1);
            RefreshSprite(overlay2);
            RefreshSprite(overlay3);
        }

        // Rebuilt while active (a negative order at its absolute value), then left as active as it was.
        public static void RefreshSprite(sp2dBaseSprite sprite)
        {
            if (!sprite)
                return;
            bool wasActive = sprite.gameObject.activeSelf;
            sprite.gameObject.SetActive(true);
            int order = sprite.GetSortingOrder();
            if (order < 0)
            {
                PuzzleDoor1Arm.RebuildNegative(sprite);
            }
            else
            {
                sprite.Build();
            }
            sprite.gameObject.SetActive(wasActive);
        }

        public void Press()
        {
            if (m_pressed)
                return;
            m_pressed = true;
            if (animation)
                animation.Play(kPressClip);
        }

        public void ResetPress()
        {
            if (!m_pressed)
                return;
            m_pressed = false;
            if (animation)
                animation.Stop();
            Hide(overlay1);
            Hide(overlay2);
            Hide(overlay3);
        }

        static void Hide(Component overlay)
        {
            if (overlay)
                overlay.gameObject.SetActive(false);
        }

        public void PlaySuccess()
        {
            if (animation)
                animation.Play(kSuccessClip);
            if (uiItem)
                uiItem.enabled = false;
        }

        // A tap on a pressed platform counts for nothing; the platform shows it, with its glow kept, so the
        // player sees the tap was refused rather than lost (a full sequence waits for its check).
        public void PlayRefusal()
        {
            if (m_pressed && animation && animation.GetClip(kRefusalClip))
                animation.Play(kRefusalClip);
        }

        public void PlayFailure()
        {
            m_pressed = false;
            if (animation)
                animation.Play(kFailureClip);
        }
    }
}
