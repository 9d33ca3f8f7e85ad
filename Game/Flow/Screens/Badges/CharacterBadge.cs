using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The animated marker over a party character in battle: tinted and named per character, sorted with the
    // character and registered with the battle HUD while shown. Battle code spawns it from the pool, sets
    // the character, and removes it by setting none and giving it back.
    public class CharacterBadge : MonoBehaviour
    {
        // Per character value 1 to 3: the tint and the name sprite.
        static readonly Dictionary<Character, Color> kColors = new Dictionary<Character, Color> {
            {Character.Warden, new Color(0.8705882430076599f, 0.6980392336845398f, 1f, 1f)},
            {Character.Hero, new Color(1f, 0.8823529481887817f, 0.9372549057006836f, 1f)},
            {Character.Sage, new Color(0.8901960849761963f, 0.9490196108818054f, 1f, 1f)},
        };
        static readonly Dictionary<Character, string> kNameSprites = new Dictionary<Character, string> {
            {Character.Warden, "BadgeNameWarden"},
            {Character.Hero, "BadgeNameHero"},
            {Character.Sage, "BadgeNameSage"},
        };

        public Sortable sortable;
        public sp2dBaseSprite animatedSprite;
        public sp2dSpriteAnimator animator;
        public sp2dBaseSprite nameSprite;
        public GameObject firstExtra;  // shown with the name sprite
        public GameObject secondExtra; // shown for character 1 instead
        PlayerCharacter character;

        void Awake()
        {
            if (!sortable)
                sortable = GetComponent<Sortable>();
        }

        void OnEnable() { BadgeSorting.Show(animatedSprite, animator, OnClipCompleted); }

        void OnDisable()
        {
            BadgeSorting.Hide(sortable, animatedSprite, animator, OnClipCompleted);
            character = null;
        }

        void OnClipCompleted(sp2dSpriteAnimator played, sp2dSpriteAnimationClip clip)
        {
            if (animatedSprite)
                animatedSprite.gameObject.SetActive(false);
        }

        public PlayerCharacter GetCharacter() { return character; }

        public void SetCharacter(PlayerCharacter shown)
        {
            if (shown == character)
                return;
            character = shown;
            Refresh();
        }

        void Refresh()
        {
            if (!character)
                return;
            Character value = character.character;
            Color tint;
            string spriteName;
            if (!kColors.TryGetValue(value, out tint) || !kNameSprites.TryGetValue(value, out spriteName))
            {
                Debug.LogError("CharacterBadge " + name + ": character " + value +
                               " has no badge colour or name sprite (only 1 to 3 do)");
            }
            else
            {
                if (animatedSprite)
                    animatedSprite.SetColor(tint);
                bool first = value == Character.Hero;
                if (nameSprite)
                    nameSprite.gameObject.SetActive(!first);
                if (firstExtra)
                    firstExtra.SetActive(!first);
                if (secondExtra)
                    secondExtra.SetActive(first);
                if (!first && nameSprite)
                    nameSprite.SetSpriteByName(spriteName);
            }
            BadgeSorting.Register(sortable, character.combatant);
        }
    }
}
