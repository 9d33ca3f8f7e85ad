using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // The moves a party member makes when it takes something in the world: the hold-up clip, the item
    // display held 56 units over its head, the hold and lower clips, a key fading into its key icon and
    // the hold-up clip played back down. Pick-ups, chests, locks and rewards share them. Every step
    // does without what a character lacks (a clip, an animation, the pool) and simply goes on.
    public static class HoldUpMoves
    {
        public const string kHoldUpClip = "HoldUp";
        public const string kHoldClip = "Hold";
        public const string kLowerClip = "Lower";
        public const string kReachClip = "Reach";
        public const string kKeyIconPrefix = "KeyIcon";
        public const string kColorProperty = "color";
        public const int kShownFrame = 2; // of the hold-up clip, where the item is up
        public const float kFadeSeconds = 0.75f; // a key fading into its icon
        public static readonly Vector3 displayOffset = new Vector3(0f, 56f, 0f);

        // Plays the clip without restarting it; the clip's own animation, or null when there is none.
        public static CompositeAnimation Play(CompAnimationController look, string clip)
        {
            if (!look || !look.HasClip(clip))
                return null;
            look.Play(clip, false, true, false);
            CompClipEntry entry = look.GetClip(clip);
            return entry != null ? entry.animation : null;
        }

        public static IEnumerator UntilFrame(CompositeAnimation playing, int frame)
        {
            while (playing && playing.IsPlaying && playing.currentFrame < frame)
                yield return null;
        }

        public static IEnumerator WhilePlaying(CompositeAnimation playing)
        {
            while (playing && playing.IsPlaying)
                yield return null;
        }

        // The hold-up clip with repeat off, up to the frame where the item is shown.
        public static IEnumerator RaiseHands(CompAnimationController look)
        {
            if (look)
                look.SetRepeat(false);
            return UntilFrame(Play(look, kHoldUpClip), kShownFrame);
        }

        // A pooled display with the item over the point, active; null without a pool or its prefab.
        public static ItemDisplay ShowOver(Vector3 at, Item shown, int count, bool withCount)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            ItemDisplay display = pool ? pool.SpawnAs<ItemDisplay>(ItemDisplay.kPrefab, false) : null;
            if (!display)
                return null;
            display.transform.position = at + displayOffset;
            display.Show(shown, count, withCount);
            display.gameObject.SetActive(true);
            return display;
        }

        // The display's inner behaviour off, the key's icon spawned where it is (none without a key kind)
        // and its sprite faded out.
        public static IEnumerator FadeIntoKeyIcon(ItemDisplay display, KeyType? type)
        {
            if (display)
            {
                if (display.behaviour)
                    display.behaviour.enabled = false;
                ObjectPool pool = ObjectPool.GetInstance();
                if (pool && type.HasValue)
                    pool.Spawn(kKeyIconPrefix + type.Value, false, display.transform.position, true);
                if (display.sprite)
                    Lerpwork.To(display.sprite, kFadeSeconds,
                                new LerpworkParams()
                                    .Prop(kColorProperty, new Color(1f, 1f, 1f, 0f))
                                    .Ease((EaseKind)0)
                                    .OnUpdate(display.sprite.ApplyColor));
            }
            yield return new WaitForSeconds(kFadeSeconds);
        }

        // The hold-up clip backwards from its last frame down to the shown frame, then idle again.
        public static IEnumerator LowerBackwards(CompAnimationController look)
        {
            CompClipEntry holdUp = look ? look.GetClip(kHoldUpClip) : null;
            if (holdUp != null && holdUp.animation)
            {
                holdUp.animation.reverse = true;
                look.PlayAtFrame(kHoldUpClip, Mathf.Max(0, holdUp.animation.FrameCount - 1), true);
                while (holdUp.animation.currentFrame > kShownFrame && holdUp.animation.IsPlaying)
                    yield return null;
                holdUp.animation.reverse = false;
            }
            if (look)
            {
                look.SetRepeat(true);
                look.PlayDefault(true);
            }
        }

        // Inner behaviour on and sprite white again, then back to the pool.
        public static void PutBack(ItemDisplay display)
        {
            if (!display)
                return;
            if (display.behaviour)
                display.behaviour.enabled = true;
            if (display.sprite)
                display.sprite.SetColor(Color.white);
            ObjectPool.DespawnStatic(display.gameObject, false);
        }

        // The character moved up and back while it reaches into something.
        public static IEnumerator Reach(BattleCharacter character)
        {
            CompAnimationController look = character ? character.animation : null;
            if (look)
                look.SetRepeat(false);
            CompositeAnimation reach = Play(look, kReachClip);
            Vector3 lift = new Vector3(0f, 5f, 0f);
            if (character)
                character.transform.position += lift;
            IEnumerator wait = WhilePlaying(reach);
            while (wait.MoveNext())
                yield return wait.Current;
            if (character)
                character.transform.position -= lift;
            if (look)
                look.SetRepeat(true); // what follows turns it off again when it holds something up
        }
    }
}
