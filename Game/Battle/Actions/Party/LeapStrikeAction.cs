using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy leaps onto its first target and back; the target blocks the landing with a tap in the
    // window that closes as the leap lands, shown by a block star, and a marker shows the target until
    // the hit. Frames are frames of the user's leap clip. The defaults: the swing sound and a leap of 9
    // frames (ease 1) from frame 36 to 2 below the target, then back at once until frame 73 (ease 0). A
    // prefab or a subclass may carry other timings in the same fields (LungeStrikeAction).
    public class LeapStrikeAction : BattleAction
    {
        public const string kLeapClip = "Leap";

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        protected Vector3 startPosition;
        // Once hidden the marker gives itself back at the end of its hide, and may be out again for
        // another move by the time this one ends.
        bool markerHidden;

        public float swingDelay; // seconds
        public int attackSoundFrame = 36;
        public int leapFrame = 36;
        public int leapFrames = 9; // the leap's length; it lands at leapFrame + leapFrames
        public int leapEase = 1;
        public int returnFrame; // the return starts at the landing or at this frame, whichever is later
        public int returnFrames = -1; // -1: until returnEndFrame
        public int returnEndFrame = 73;
        public int returnEase;
        public Vector3 landingOffset = new Vector3(0f, -2f, 0f); // from the target's position

        // The leap attacks' own timeline (the drain and deep leaps): the cue for a landing at frame 32, the
        // attack sound at 12, a leap of 8 frames from 24 (ease 7) to 10 below the target, and the way back
        // from frame 41 over 26 frames (ease 3).
        protected void UseLeapAttackTimeline()
        {
            attackSoundFrame = 12;
            leapFrame = 24;
            leapFrames = 8;
            leapEase = 7;
            returnFrame = 41;
            returnFrames = 26;
            returnEase = 3;
            landingOffset = new Vector3(0f, -10f, 0f);
        }

        protected virtual string LeapClip() { return kLeapClip; }
        protected virtual void BeforeLeap() {}
        protected virtual void AfterHit() {}

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            ObjectPool pool = ObjectPool.GetInstance();
            tapStar = pool ? pool.SpawnAs<TapStar>(kTapStarPrefab, false) : null;
            marker = pool ? pool.SpawnAs<TargetMarker>(kMarkerPrefab, false) : null;
            markerHidden = false;
            startPosition = user ? user.transform.position : Vector3.zero;
        }

        public override IEnumerator Perform()
        {
            if (leapRun == null || leapRun.busy)
                leapRun = new LeapRun(this);
            return leapRun.Restart();
        }

        // A pooled leap strike is played at every such move: one run serves every play, started from its
        // first step each time. A run stays busy from its start until its last step, so one that a stopped
        // record left unfinished is never handed out again: a new run takes its place.
        LeapRun leapRun;

        // The leap's steps: the cue, the marker and the clip; the swing sound at attackSoundFrame; the leap
        // tween from leapFrame and its block window up to the landing; the hit; the way back from
        // returnFrame; the default clip once the leap clip has ended.
        sealed class LeapRun : StepRun
        {
            readonly LeapStrikeAction action;
            CompositeAnimation leap;
            IEnumerator window;
            float frame; // seconds

            internal LeapRun(LeapStrikeAction action) { this.action = action; }

            internal LeapRun Restart()
            {
                RewindBusy();
                leap = null;
                window = null;
                return this;
            }

            public override bool MoveNext()
            {
                LeapStrikeAction a = action;
                switch (step)
                {
                case 0:
                    if (!Begin())
                        return Done();
                    step = 1;
                    goto case 1;
                case 1:
                    if (leap.IsPlaying && leap.currentFrame < a.attackSoundFrame)
                        return Wait();
                    PlaySoundAfter(a.swingSound, a.swingDelay);
                    step = 2;
                    goto case 2;
                case 2:
                    if (leap.IsPlaying && leap.currentFrame < a.leapFrame)
                        return Wait();
                    LerpworkTween landing = a.moveTween = Lerpwork.ToKept(
                        a.moveTween, a.user.transform, a.leapFrames * frame,
                        a.MoveTo(VectorBoxes.Of(a.target.transform.position + a.landingOffset),
                                 (EaseKind)a.leapEase));
                    window = a.ArrivalWindow(landing, a.target, a.tapStar);
                    step = 3;
                    goto case 3;
                case 3:
                    if (window.MoveNext())
                    {
                        current = window.Current;
                        return true;
                    }
                    window = null;
                    a.Attack(a.user, a.target, a.power, true, true);
                    if (a.marker)
                    {
                        a.marker.Hide();
                        a.markerHidden = a.marker.IsHiding();
                    }
                    a.AfterHit();
                    step = 4;
                    goto case 4;
                case 4:
                    if (leap.IsPlaying && leap.currentFrame < a.returnFrame)
                        return Wait();
                    int back = a.returnFrames >= 0 ? a.returnFrames : Mathf.Max(0, a.returnEndFrame - leap.currentFrame);
                    a.moveTween = Lerpwork.ToKept(a.moveTween, a.user.transform, back * frame,
                                                  a.MoveTo(VectorBoxes.Of(a.startPosition), (EaseKind)a.returnEase));
                    step = 5;
                    goto case 5;
                case 5:
                    if (leap.IsPlaying)
                        return Wait();
                    a.user.animation.PlayDefault(true);
                    return Done();
                default:
                    return false;
                }
            }

            // The clip, the cue, the marker and the leap's start; false when the move cannot leap.
            bool Begin()
            {
                LeapStrikeAction a = action;
                CompClipEntry clip = a.user && a.user.animation ? a.user.animation.GetClip(a.LeapClip()) : null;
                if (!a.target || clip == null || !clip.animation)
                {
                    Debug.LogError(a.GetType().Name + " " + a.name + ": needs a target and the user's " + a.LeapClip() + " clip");
                    return false;
                }
                frame = clip.animation.FrameDuration;
                a.StartCue((a.leapFrame + a.leapFrames) * frame);
                if (a.marker)
                {
                    a.marker.transform.position = a.target.transform.position;
                    a.marker.Show();
                }
                a.BeforeLeap();
                a.user.animation.Play(a.LeapClip(), false, true, false);
                leap = a.user.animation.GetActiveAnimation();
                return leap;
            }

            bool Wait()
            {
                current = null;
                return true;
            }

            bool Done()
            {
                step = 6;
                current = null;
                leap = null;
                window = null;
                busy = false;
                return false;
            }
        }

        // The leap's and the return's parameters, their end and ease set again for each move (a tween
        // copies what it needs of them), and the one tweener both play: every leap strike makes both.
        LerpworkParams moveParameters;
        LerpworkTweener moveTween;

        LerpworkParams MoveTo(object position, EaseKind ease)
        {
            if (moveParameters == null)
                moveParameters = new LerpworkParams();
            return moveParameters.ReplaceProps("position", position).Ease(ease);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            if (tapStar)
                ObjectPool.DespawnStatic(tapStar.gameObject, false);
            tapStar = null;
            if (!markerHidden)
                DespawnPooled(marker);
            marker = null;
        }

        // With drainChance 1 every unblocked hit drains; a blocked one never does.
        protected static void MaybeDrain(BattleAction action, BattleCharacter target, float drainChance, int drainTurns)
        {
            if (!action.WasHitBlocked() && target && NorvoEngine.Random.value <= drainChance)
                target.AddStatusEffect(typeof(OrangeDrainEffect), drainTurns, "");
        }

        public BattleCharacter GetTarget() { return target; }
        public TapStar GetTapStar() { return tapStar; }
        public TargetMarker GetMarker() { return marker; }
    }
}
