using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy shoots one of three objects, drawn at Begin. The object plays its clip at the user (turned
    // when the user faces left), leaves at its frame 39 and flies for the rest of its clip to 2 below the
    // target; its flight, window and blow run as a sequence of their own, and the move waits until the
    // object is gone.
    public class RandomShotAction : BattleAction
    {
        static List<string> projectileNames; // filled when the class is first used
        const int kLeaveFrame = 39;
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -2f, 0f);
        const float kEndWait = 0.5f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        public float power = 1.0f;
        protected List<CompositeAnimation> thrownObjects = new List<CompositeAnimation>();
        string chosenName;

        public static List<string> ProjectileNames()
        {
            if (projectileNames == null)
                projectileNames = new List<string> {"ShotBolt", "ShotOrb", "ShotSpike"};
            return projectileNames;
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            List<string> names = ProjectileNames();
            chosenName = names[NorvoEngine.Random.Range(0, names.Count)];
            CompositeAnimation shot = SpawnPooled<CompositeAnimation>(chosenName);
            if (shot)
                thrownObjects.Add(shot);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a first target"))
                yield break;
            if (thrownObjects.Count == 0)
            {
                Debug.LogError("RandomShotAction " + name + ": the pool holds no " + chosenName);
                yield break;
            }
            CompositeAnimation shot = thrownObjects[0];
            StartCue(ClipLength(shot));
            ShowMarker(targetMarker, target);
            PlaySound(swingSound);
            controller.StartCoroutine(Shot(shot));
            while (shot && shot.gameObject.activeSelf)
                yield return null;
            HideMarker(targetMarker);
            yield return new WaitForSeconds(kEndWait);
        }

        IEnumerator Shot(CompositeAnimation shot)
        {
            shot.transform.position = user.transform.position;
            var turned = shot as CharacterAnimation;
            if (turned)
                turned.SetFacingFlipped(user.facingSource && user.facingSource.direction == Direction.Left);
            shot.gameObject.SetActive(true);
            shot.PlayFromFrame(0);
            while (shot.IsPlaying && shot.currentFrame < kLeaveFrame)
                yield return null;
            float flight = Mathf.Max(0, shot.FrameCount - shot.currentFrame) * shot.FrameDuration;
            IEnumerator window = Flight(shot.transform, target.transform.position + kArrivalOffset, flight,
                                        EaseKind.CubicIn, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            shot.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            DespawnPooled(tapStar);
            DespawnPooled(targetMarker);
            foreach (CompositeAnimation shot in thrownObjects)
            {
                var turned = shot as CharacterAnimation;
                if (turned)
                    turned.SetFacingFlipped(false);
                DespawnPooled(shot);
            }
            thrownObjects.Clear();
            tapStar = null;
            targetMarker = null;
        }

        public string GetChosenName() { return chosenName; }
    }
}
