using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy throws three projectiles of different kinds at its first target at once. Each plays its own
    // clip from the user's position (mirrored when the user faces left) and flies (ease 7) to 2 below the
    // target from frame 39, 54 or 69 of it, in list order, for the frames its clip has left, behind its
    // own window and star; the three share the action's one window, which their 15 frames apart keep in
    // turn. The move ends half a second after the last projectile has gone.
    public class TripleProjectileAction : BattleAction
    {
        public const string kThrowClip = "Throw";
        public static readonly string[] kProjectilePrefabs = {"TripleProjectileA", "TripleProjectileB",
                                                              "TripleProjectileC"};
        const int kFirstFlightFrame = 39; // of each projectile's own clip
        const int kFlightFrameStep = 15;
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        const float kEndWait = 0.5f; // seconds

        public AudioClip throwSound;
        public float throwDelay; // seconds
        protected BattleCharacter target;
        protected List<CompositeAnimation> projectiles = new List<CompositeAnimation>();
        protected TapStar tapStar;
        protected TargetMarker marker;
        public float power = 1.0f;
        int strikes;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            strikes = 0;
            projectiles.Clear();
            foreach (string prefab in kProjectilePrefabs)
            {
                CompositeAnimation thrown = SpawnPooled<CompositeAnimation>(prefab);
                if (thrown)
                    projectiles.Add(thrown);
            }
            TakeStarAndMarker(out tapStar, out marker);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a " + kThrowClip + " clip"))
                yield break;
            // A projectile the pool does not hold is left out; the others are still thrown.
            if (projectiles.Count < kProjectilePrefabs.Length)
                Debug.LogError(GetType().Name + " " + name + ": the pool lacks some of " +
                               string.Join(", ", kProjectilePrefabs) + "; throwing " + projectiles.Count);
            ShowMarker(marker, target);
            if (user.animation && user.animation.HasClip(kThrowClip))
                user.animation.Play(kThrowClip, false, true, false);
            PlaySoundAfter(throwSound, throwDelay);
            int k = kFirstFlightFrame;
            foreach (CompositeAnimation thrown in projectiles)
            {
                ClipLength(thrown);
                float f = thrown.FrameDuration;
                StartCue(k * f + f * (thrown.FrameCount - k));
                StartCoroutine(ThrowOne(thrown, k));
                k += kFlightFrameStep;
            }
            while (AnyActive())
                yield return null;
            HideMarker(marker);
            yield return new WaitForSeconds(kEndWait);
        }

        IEnumerator ThrowOne(CompositeAnimation thrown, int startFrame)
        {
            thrown.transform.position = user.transform.position;
            thrown.gameObject.SetActive(true);
            var drawn = thrown as CharacterAnimation;
            if (drawn)
                drawn.SetFacingFlipped(user.facingSource && user.facingSource.direction == Direction.Left);
            thrown.PlayFromFrame(0);
            IEnumerator wait = WaitForFrame(thrown, startFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            float flight = Mathf.Max(0, thrown.FrameCount - thrown.currentFrame) * thrown.FrameDuration;
            IEnumerator window = Flight(thrown.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.CubicIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            thrown.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            ++strikes;
        }

        public bool AnyActive()
        {
            foreach (CompositeAnimation thrown in projectiles)
                if (thrown && thrown.gameObject.activeSelf)
                    return true;
            return false;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            StopAllCoroutines();
            foreach (CompositeAnimation thrown in projectiles)
                DespawnPooled(thrown);
            projectiles.Clear();
            GiveBack(ref tapStar);
            GiveBack(ref marker);
        }

        public List<CompositeAnimation> GetProjectiles() { return projectiles; }
        public int GetStrikes() { return strikes; }
    }
}
