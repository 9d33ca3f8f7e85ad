using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The colour shifter's burst: a cast of three clips, the middle one marking the first target on the
    // HUD, and beside it the strike: at frame 14 of the last clip a projectile that waited beside the user
    // flies for the rest of its clip to the target's centre, the window closing as it arrives. An impact
    // piece, turned along the flight, stands where it hits; an unblocked blow lowers the target's defense.
    public class ChromaBurstAction : BattleAction
    {
        public const string kCastStartClip = "BurstStart";
        public const string kCastLoopClip = "BurstLoop";
        public const string kCastEndClip = "BurstEnd";
        public const string kProjectilePrefab = "ChromaBurstShot";
        public const string kImpactPrefab = "ChromaBurstImpact";
        public const string kFocusPrefab = "CastFocus";
        const int kReleaseFrame = 14; // of the last cast clip
        static readonly Vector3 kBeside = new Vector3(30f, 0f, 0f); // x along the user's facing
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected ChromaBC chromaUser;
        protected CompositeAnimation projectile;
        protected GameObject impact;
        protected CastFocus castFocus;
        public float power = 1.0f;
        public float chance = 1.0f;
        public int turns = 3;
        int castStage; // 0 before the cast, then 1 to 3 for the clip playing, 4 once it has ended

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            projectile = SpawnPooled<CompositeAnimation>(kProjectilePrefab);
            castFocus = SpawnPooled<CastFocus>(kFocusPrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(chromaUser, "of the colour-shifting kind"))
                yield break;
            var clips = new List<CompositeAnimation>();
            foreach (string clipName in new[] {kCastStartClip, kCastLoopClip, kCastEndClip})
            {
                CompositeAnimation entry = UserClip(clipName);
                if (!entry)
                {
                    Debug.LogError("ChromaBurstAction " + name + ": the user has no " + clipName + " clip");
                    yield break;
                }
                clips.Add(entry);
            }
            if (!projectile)
            {
                Debug.LogError("ChromaBurstAction " + name + ": the pool holds no " + kProjectilePrefab);
                yield break;
            }
            float flight = ClipLength(projectile);
            StartCue(ClipLength(clips[0]) + ClipLength(clips[1]) + kReleaseFrame * clips[2].FrameDuration + flight);
            ShowMarker(targetMarker, target);
            castStage = 0;
            user.animation.SetRepeat(false);
            controller.StartCoroutine(Cast());
            IEnumerator strike = Strike(flight);
            while (strike.MoveNext())
                yield return strike.Current;
            while (castStage < 4)
                yield return null;
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        IEnumerator Cast()
        {
            string[] names = {kCastStartClip, kCastLoopClip, kCastEndClip};
            for (int i = 0; i < names.Length; ++i)
            {
                castStage = i + 1;
                user.animation.Play(names[i], true, true, false);
                if (i == 1 && castFocus)
                    castFocus.SetTarget(target);
                CompositeAnimation playing = user.animation.GetActiveAnimation();
                while (playing && playing.IsPlaying)
                    yield return null;
            }
            if (castFocus)
                castFocus.SetTarget(null);
            castStage = 4;
        }

        IEnumerator Strike(float flight)
        {
            float along = user.facingSource ? user.facingSource.GetFacingVector().x : 1f;
            Transform shot = projectile.transform;
            shot.position = user.GetCenter() + new Vector3(kBeside.x * along, kBeside.y, kBeside.z);
            while (castStage < 3)
                yield return null;
            CompositeAnimation last = user.animation.GetActiveAnimation();
            while (castStage == 3 && last && last.IsPlaying && last.currentFrame < kReleaseFrame)
                yield return null;
            Vector3 to = target.GetCenter();
            float angle = Mathf.Atan2(to.y - shot.position.y, to.x - shot.position.x) * kDegreesPerRadian;
            shot.eulerAngles = new Vector3(0f, 0f, angle);
            PlaySound(swingSound);
            projectile.gameObject.SetActive(true);
            projectile.PlayFromFrame(0);
            IEnumerator window = Flight(shot, to, flight, EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            projectile.gameObject.SetActive(false);
            Attack(user, target, power, true, true);
            MaybeAddEffect(target, typeof(DefenseDownEffect), chance, turns);
            impact = SpawnImpact(kImpactPrefab, to);
            if (impact)
                impact.transform.eulerAngles = new Vector3(0f, 0f, angle);
            HideMarker(targetMarker);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
            GiveBack(ref projectile);
            GiveBack(ref castFocus);
            GiveBack(ref impact);
        }

        public CastFocus GetCastFocus() { return castFocus; }
    }
}
