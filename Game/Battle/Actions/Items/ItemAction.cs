using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // Using an item, in battle or (with no controller) in the world: the user raises the item, its icon
    // pops up over the user's head and flies to the target; the kinds add the item's effect between the
    // use and close halves. The icon is the action's from the use until Finish returns it to the pool.
    public class ItemAction : BattleAction
    {
        public const string kIconPrefab = "ItemIcon";
        public const string kUseClip = "item_use";
        public const string kCloseClip = "item_close";
        public const string kSoundPrefix = "sfx_";
        public const string kIconSortingLayer = "Effects";
        const int kIconFrame = 6; // of the use clip, where the item is up
        const float kIconScale = 0.75f;
        const float kFlightSeconds = 0.5f;
        const int kFlightEase = 1;
        static readonly Vector3 iconOffset = new Vector3(20f, 47f, 0f);

        public static readonly List<string> UseVoiceNames = new List<string> {
            "voice_item_1", "voice_item_2", "voice_item_3", "voice_item_4", "voice_item_5",
        };

        // Played when an item reaches a gem.
        public static readonly List<string> GemSoundNames = new List<string> { "gem_chime_1", "gem_chime_2" };

        public ItemDescriptor usedItem;
        public sp2dSprite icon;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction action)
        {
            base.Begin(user, targets, controller, action);
            usedItem = sourceAction as ItemDescriptor;
        }

        protected BattleCharacter FirstTarget() { return targets != null && targets.Count > 0 ? targets[0] : null; }

        // Over the user's head, mirrored when the user's animation faces left.
        public static Vector3 IconPosition(BattleCharacter character)
        {
            Vector3 offset = iconOffset;
            if (character && character.animation && character.animation.facingFlipped)
                offset.x = -offset.x;
            return (character ? character.transform.position : Vector3.zero) + offset;
        }

        public override IEnumerator Perform() { return UseSequence(); }

        protected static void PlaySound(string soundName)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && !string.IsNullOrEmpty(soundName))
                sounds.LoadAndPlayKeyed(kSoundPrefix + soundName, SoundManager.EffectsGroup, null);
        }

        protected static void PlayRandomSound(List<string> names)
        {
            if (names != null && names.Count > 0)
                PlaySound(names[NorvoEngine.Random.Range(0, names.Count)]);
        }

        public IEnumerator UseSequence()
        {
            PlayRandomSound(UseVoiceNames);
            TintableAnimationController look = user ? user.animation : null;
            if (look)
            {
                look.SetRepeat(false);
                look.Play(kUseClip, false, true, false);
                CompositeAnimation active = Active(look);
                while (active && active.IsPlaying && active.currentFrame < kIconFrame)
                    yield return null;
            }
            ShowIcon();
            if (look)
            {
                CompositeAnimation active = Active(look);
                while (active && active.IsPlaying)
                    yield return null;
            }
        }

        static CompositeAnimation Active(CompAnimationController look)
        {
            return look.CurrentClip != null ? look.CurrentClip.animation : null;
        }

        void ShowIcon()
        {
            if (SpawnIcon())
            {
                icon.transform.position = IconPosition(user);
                icon.gameObject.SetActive(true);
            }
        }

        // Takes the icon from the pool, drawn on the icons' layer with the item's sprite at its small scale.
        protected bool SpawnIcon()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kIconPrefab, false, Vector3.zero, false) : null;
            icon = spawned ? spawned.GetComponent<sp2dSprite>() : null;
            if (!icon)
            {
                Debug.LogError("ItemAction " + name + ": the pool has no " + kIconPrefab);
                return false;
            }
            Renderer drawn = icon.GetComponent<Renderer>();
            if (drawn)
                drawn.sortingLayerName = kIconSortingLayer;
            if (usedItem)
                icon.SetSpriteByName(usedItem.IconName);
            icon.transform.localScale = new Vector3(kIconScale, kIconScale, 1f);
            return true;
        }

        public IEnumerator CloseSequence()
        {
            if (icon)
                icon.gameObject.SetActive(false);
            TintableAnimationController look = user ? user.animation : null;
            if (!look)
                yield break;
            look.SetRepeat(true);
            look.Play(kCloseClip, false, true, false);
            CompositeAnimation active = Active(look);
            while (active && active.IsPlaying)
                yield return null;
        }

        // The icon flies to the target's centre; a gem then sounds.
        protected IEnumerator IconFlight(BattleCharacter target)
        {
            if (target)
            {
                IEnumerator flight = FlyIcon(target.GetCenter(), kFlightSeconds, (EaseKind)kFlightEase);
                while (flight.MoveNext())
                    yield return flight.Current;
            }
            PlayGemSound(target);
        }

        // Moves the icon to a point and hides it there; nothing without an icon.
        protected IEnumerator FlyIcon(Vector3 to, float seconds, EaseKind ease)
        {
            if (!icon)
                yield break;
            LerpworkTweener flight =
                Lerpwork.To(icon.transform, seconds, new LerpworkParams().Prop("position", to).Ease(ease));
            while (flight != null && !flight.isComplete && !flight.isDestroyed && icon)
                yield return null;
            if (icon)
                icon.gameObject.SetActive(false);
        }

        // Where the HUD's party-point meter is, and its drawing order; false without a HUD.
        protected static bool FindPartyPointMeter(out Vector3 position, out int order)
        {
            position = Vector3.zero;
            order = 0;
            HudRoot hud = HudRoot.Instance;
            BattleHud battleHud = hud ? hud.battleHud : null;
            if (!battleHud)
                return false;
            PointCounter counter = battleHud.pointCounter;
            Component meter = counter && counter.flashSprite ? (Component)counter.flashSprite
                              : counter && counter.countText ? (Component)counter.countText
                                                             : battleHud;
            position = meter.transform.position;
            Renderer drawn = meter.GetComponent<Renderer>();
            order = drawn ? drawn.sortingOrder : 0;
            return true;
        }

        protected static void PlayGemSound(BattleCharacter target)
        {
            if (target is GemBC)
                PlayRandomSound(GemSoundNames);
        }

        // Only below the maximum: -1 heals fully, otherwise the amount or that percent, rounded down.
        public static int HealAmount(BattleCharacter target, int amount, bool percent)
        {
            if (!target || !target.stats)
                return 0;
            int max = target.stats.GetMaxHP();
            int current = target.stats.values.currentHP;
            if (current >= max)
                return 0;
            if (amount == -1)
                return max - current;
            return percent ? Mathf.FloorToInt(max * amount / 100f) : amount;
        }

        // The world's rule: the same amounts without the test of the current HP, so a full member still
        // gets its heal (of 0) and its reaction.
        public static int WorldHealAmount(BattleCharacter target, int amount, bool percent)
        {
            if (!target || !target.stats)
                return 0;
            int max = target.stats.GetMaxHP();
            if (amount == -1)
                return Mathf.Max(0, max - target.stats.values.currentHP);
            return percent ? Mathf.FloorToInt(max * amount / 100f) : amount;
        }

        protected static void ApplyWorldHeal(BattleCharacter target, int amount, bool percent)
        {
            if (!target)
                return;
            target.Heal(WorldHealAmount(target, amount, percent));
            target.PlayFixedClipSequence();
        }

        // The member's health popup, shown until hidden, or hidden.
        protected static void ShowHealthPopup(BattleCharacter target, bool shown)
        {
            PlayerCharacter member = target ? target.GetComponent<PlayerCharacter>() : null;
            if (!member || !member.healthTap)
                return;
            if (shown)
                member.healthTap.ShowUntilHidden();
            else
                member.healthTap.Hide();
        }

        protected static void ApplyHeal(BattleCharacter target, int amount, bool percent)
        {
            int healed = HealAmount(target, amount, percent);
            if (healed == 0)
                return;
            target.Heal(healed);
            target.PlayFixedClipSequence();
        }

        // Every kind: the use, its effect (in battle or in the world), the close.
        protected IEnumerator Run(IEnumerator effect, bool useFirst = true)
        {
            if (useFirst)
            {
                IEnumerator use = UseSequence();
                while (use.MoveNext())
                    yield return use.Current;
            }
            while (effect != null && effect.MoveNext())
                yield return effect.Current;
            IEnumerator close = CloseSequence();
            while (close.MoveNext())
                yield return close.Current;
        }

        public override void Finish()
        {
            if (icon)
            {
                icon.transform.localScale = Vector3.one;
                icon.gameObject.SetActive(true);
                ObjectPool.DespawnStatic(icon.gameObject, false);
                icon = null;
            }
            base.Finish();
        }
    }
}
