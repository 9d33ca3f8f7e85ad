using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // What the party's input-graded specials share: waits on a clip's frames, the stage's shaker, the HUD
    // root their panels sit under, the status-immune check and the special routines some enemy kinds run
    // when a special reaches them.
    public partial class BattleAction
    {
        // Yields until the clip shows frame or later, or stops.
        protected static IEnumerator WaitForFrame(CompositeAnimation clip, int frame)
        {
            while (clip && clip.IsPlaying && clip.currentFrame < frame)
                yield return null;
        }

        // Yields until the clip stops, or until it has been played through once: a clip that loops, or
        // whose controller starts it over as it ends, never stops playing, and a move must not wait on
        // it for ever.
        protected static IEnumerator WaitWhilePlaying(CompositeAnimation clip)
        {
            int last = clip ? clip.currentFrame : 0;
            while (clip && clip.IsPlaying)
            {
                yield return null;
                if (!clip)
                    yield break;
                int frame = clip.currentFrame;
                if (clip.reverse ? frame > last : frame < last)
                    yield break;
                last = frame;
            }
        }

        protected static bool Fallen(BattleCharacter c) { return c && c.stats && c.stats.values.currentHP <= 0; }

        protected static CameraShaker StageShaker()
        {
            CameraRig rig = CameraRig.GetInstance();
            return rig ? rig.componentB : null;
        }

        protected static Transform HudRootTransform()
        {
            HudRoot root = HudRoot.Instance;
            return root ? root.transform : null;
        }

        // Puts a pooled panel under the HUD root at localPosition (or leaves it where it is without one).
        protected static void PlaceUnderHud(Component panel, Vector3 localPosition)
        {
            if (!panel)
                return;
            Transform root = HudRootTransform();
            if (root)
                panel.transform.SetParent(root, false);
            panel.transform.localPosition = localPosition;
        }

        // The bosses that keep their body are immune to the specials' status effects.
        protected static bool IsStatusImmune(BattleCharacter c) { return c && c.combatFlags.keepsBody; }

        protected static void ShowImmuneLine(BattleCharacter c)
        {
            if (c)
                ShowLine(kInvulnerablePortrait, kInvulnerableLineKey, c.GetCenter());
        }

        // The item carrier in its faded, guarded mode runs its special routine when a special reaches it:
        // it fades back in. False for every other character.
        protected static bool RunTongueSpecial(BattleCharacter c)
        {
            ShedBC carrier = c as ShedBC;
            if (!carrier || !carrier.IsGuarded())
                return false;
            carrier.StartFadeIn();
            return true;
        }

        // A kind with a second form whose second pose flag is set runs its special routine: it changes
        // form. False for every other character.
        protected static bool RunPoseSpecial(BattleCharacter c)
        {
            FormBC form = c as FormBC;
            if (!form || !form.combatFlags.modeB)
                return false;
            form.StartFormChange();
            return true;
        }

        protected static void SetClipReversed(CompAnimationController animation, string clipName, bool reversed)
        {
            CompClipEntry entry = animation ? animation.GetClip(clipName) : null;
            if (entry != null && entry.animation)
                entry.animation.reverse = reversed;
        }

        // Plays the clip backwards from its last frame.
        protected static CompositeAnimation PlayBackwards(CompAnimationController animation, string clipName)
        {
            CompClipEntry entry = animation ? animation.GetClip(clipName) : null;
            if (entry == null || !entry.animation)
                return null;
            entry.animation.reverse = true;
            animation.PlayAtFrame(clipName, Mathf.Max(0, ClipFrames(entry.animation) - 1), true);
            return entry.animation;
        }

        protected static int ClipFrames(CompositeAnimation clip)
        {
            if (clip && clip.FrameCount == 0 && clip.timelineAsset)
                clip.Rebuild();
            return clip ? clip.FrameCount : 0;
        }
    }
}
