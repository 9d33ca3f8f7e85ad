using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The pooled shards shown in place of a broken gem: its sprite and colour follow the gem's
    // CharacterColor, its drawing order the gem's.
    public class GemBreakEffect : MonoBehaviour
    {
        public const string kSpritePrefix = "GemShards";

        public sp2dBaseSprite sprite;
        public sp2dSpriteAnimator spriteAnimator;
        public BattleCharacter target;

        static Color ShardColor(CharacterColor color)
        {
            switch (color)
            {
            case CharacterColor.Red:
                return new Color(1f, 0.35f, 0.35f, 1f);
            case CharacterColor.Blue:
                return new Color(0.4f, 0.6f, 1f, 1f);
            case CharacterColor.Green:
                return new Color(0.45f, 0.9f, 0.45f, 1f);
            case CharacterColor.Yellow:
                return new Color(1f, 0.9f, 0.35f, 1f);
            case CharacterColor.Purple:
                return new Color(0.75f, 0.45f, 1f, 1f);
            case CharacterColor.Orange:
                return new Color(1f, 0.6f, 0.25f, 1f);
            default:
                return Color.white;
            }
        }

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!spriteAnimator)
                spriteAnimator = GetComponent<sp2dSpriteAnimator>();
        }

        public void SetTarget(BattleCharacter character)
        {
            if (character == target)
                return;
            target = character;
            if (!character)
                return;
            if (sprite)
            {
                if (sprite.GetCollection())
                    sprite.SetSpriteByName(kSpritePrefix + character.color);
                sprite.SetColor(ShardColor(character.color));
                if (character.animation)
                    sprite.SetSortingOrder(character.animation.GetSortingOrder());
            }
        }

        void OnEnable()
        {
            if (spriteAnimator && spriteAnimator.Library)
                spriteAnimator.Play();
        }
    }
}
