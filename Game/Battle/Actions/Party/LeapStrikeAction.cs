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
            CompClipEntry clip = user && user.animation ? user.animation.GetClip(LeapClip()) : null;
            if (!target || clip == null || !clip.animation)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a target and the user's " + LeapClip() + " clip");
                yield break;
            }
            float f = clip.animation.FrameDuration;
            StartCue((leapFrame + leapFrames) * f);
            if (marker)
            {
                marker.transform.position = target.transform.position;
                marker.Show();
            }
            BeforeLeap();
            user.animation.Play(LeapClip(), false, true, false);
            CompositeAnimation leap = user.animation.GetActiveAnimation();
            if (!leap)
                yield break;
            while (leap.IsPlaying && leap.currentFrame < attackSoundFrame)
                yield return null;
            PlaySoundAfter(swingSound, swingDelay);
            while (leap.IsPlaying && leap.currentFrame < leapFrame)
                yield return null;
            LerpworkTween landing = moveTween = Lerpwork.ToKept(
                moveTween, user.transform, leapFrames * f, MoveTo(Boxed(ref boxedLanding, target.transform.position + landingOffset), (EaseKind)leapEase));
            IEnumerator window = ArrivalWindow(landing, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            Attack(user, target, power, true, true);
            if (marker)
            {
                marker.Hide();
                markerHidden = marker.IsHiding();
            }
            AfterHit();
            while (leap.IsPlaying && leap.currentFrame < returnFrame)
                yield return null;
            int back = returnFrames >= 0 ? returnFrames : Mathf.Max(0, returnEndFrame - leap.currentFrame);
            moveTween = Lerpwork.ToKept(moveTween, user.transform, back * f, MoveTo(Boxed(ref boxedStart, startPosition), (EaseKind)returnEase));
            while (leap.IsPlaying)
                yield return null;
            user.animation.PlayDefault(true);
        }

        // The leap's and the return's parameters, their end and ease set again for each move (a tween
        // copies what it needs of them), and the one tweener both play: every leap strike makes both.
        LerpworkParams moveParameters;
        LerpworkTweener moveTween;

        // The ends, boxed again only when they move: a leap at a target that stands where it stood, back to
        // where the user stood, hands the same boxes to every move.
        object boxedLanding;
        object boxedStart;

        static object Boxed(ref object box, Vector3 end)
        {
            if (!(box is Vector3))
                return box = end;
            Vector3 held = (Vector3)box;
            if (held.x != end.x || held.y != end.y || held.z != end.z)
                box = end;
            return box;
        }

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
