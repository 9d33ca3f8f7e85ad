using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // What the enemies' defended strikes share: the window before a blow that lands at a time of a clip,
    // the timing lines over the target, the camera's shake and flash, and the check that a move has what
    // its sequence takes for granted.
    public partial class BattleAction
    {
        public const string kTapStarPrefab = "TapStar";
        public const string kMarkerPrefab = "TargetMarker";
        public const string kTooEarlyKey = "TapTooEarly";
        public const string kTooLateKey = "TapTooLate";
        const int kTapHintPortrait = 1;

        protected float cueTime; // seconds from the cue's scheduling to the cue, as last scheduled

        // The cue of a blow strikeTime seconds from now, remembered for those who check its timing.
        protected void StartCue(float strikeTime)
        {
            BattleSettings settings = BattleSettings.Instance;
            cueTime = strikeTime + (settings ? settings.strikeCueLead : kDefaultCueLead);
            PlayCue(strikeTime);
        }

        public float GetCueTime() { return cueTime; }

        // False, with one error, when the move has no first target or its user is not of the kind the
        // move needs (kindOk false); the sequence then ends at once and the battle still finishes the move.
        protected bool CheckMove(bool kindOk, string need)
        {
            if (targets != null && targets.Count > 0 && targets[0] && user && kindOk)
                return true;
            Debug.LogError(GetType().Name + " " + name + ": needs a user " + need + " and a first target");
            return false;
        }

        protected static T SpawnPooled<T>(string prefab) where T : Component
        {
            ObjectPool pool = ObjectPool.GetInstance();
            return pool ? pool.SpawnAs<T>(prefab, false) : null;
        }

        // What already went back (a marker's own hide gives it back) is left alone.
        protected static void DespawnPooled(Component pooled)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (pooled && pool && !pool.IsPooled(pooled.gameObject))
                pool.Despawn(pooled.gameObject, false);
        }

        // Back to the pool, and forgotten.
        protected static void GiveBack<T>(ref T pooled) where T : Component
        {
            DespawnPooled(pooled);
            pooled = null;
        }

        protected static void GiveBack(ref GameObject pooled)
        {
            if (pooled)
                ObjectPool.DespawnStatic(pooled, false);
            pooled = null;
        }

        // Waits until the clip has reached blowTime - TapWindowLength (seconds on the clip), then opens a
        // window of what is left until blowTime, so that it closes at the blow even when the frame
        // overshot its start; the star shows while it is open.
        protected IEnumerator ClipWindow(CompositeAnimation clip, float blowTime, BattleCharacter target, TapStar star)
        {
            float start = blowTime - TapWindowLength;
            while (clip && clip.IsPlaying && clip.time < start)
                yield return null;
            float elapsed = clip ? clip.time : blowTime;
            float length = TapWindowLength - (elapsed - start);
            OpenTapWindow(length, true);
            if (windowOpen && star)
                star.Show(target, length, this, TapStarType.Block);
        }

        // A blow that onFrame deals at its frame, blowTime seconds into the clip: the window closes at the
        // blow, and the handler stays subscribed until the clip has played out.
        protected IEnumerator FramedBlow(CompositeAnimation clip, float blowTime, BattleCharacter target, TapStar star,
                                         System.Action<int> onFrame)
        {
            clip.FrameChanged += onFrame;
            IEnumerator window = ClipWindow(clip, blowTime, target, star);
            while (window.MoveNext())
                yield return window.Current;
            while (clip.IsPlaying)
                yield return null;
            clip.FrameChanged -= onFrame;
        }

        // The too-early or too-late line, over a target that can block only.
        protected static void ShowTapHint(BattleCharacter target, string key)
        {
            if (!target || !target.combatFlags.canBlock)
                return;
            DialogueBox box = SpawnPooled<DialogueBox>(DialogueBox.kPrefabName);
            if (box)
                box.ShowLine(kTapHintPortrait, key, target.GetCenter());
        }

        protected static void ShakeCamera(float seconds, Vector3 strength)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentB)
                rig.componentB.Shake(seconds, strength, true, 1f);
        }

        protected static void FlashScreen(float seconds, Color colour)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig && rig.componentA)
                rig.componentA.FlashColor(seconds, colour, false);
        }

        // The status effect of a move that poisons or burns: only after an unblocked blow, at the chance.
        protected void MaybeAddEffect(BattleCharacter target, System.Type effect, float chance, int turns)
        {
            if (!hitBlocked && target && NorvoEngine.Random.value < chance)
                target.AddStatusEffect(effect, turns, "");
        }
    }
}
