using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The stance enemy throws throwCount objects, each of one of two kinds drawn at Begin, under a raised
    // and zoomed-in camera. From frame 15 of its throw clip the objects fly to the target one after
    // another, each for its own clip's length, with its own window, star and blow, and its kind's impact.
    // After each blow a tap within CounterWindowLength shows the too-late line.
    public class StanceVolleyAction : BattleAction
    {
        public const string kThrowClip = "Throw";
        public static readonly string[] kThrownPrefabs = {"VolleyStone", "VolleyShard"};
        public static readonly string[] kImpactPrefabs = {"VolleyStoneImpact", "VolleyShardImpact"};
        const int kReleaseFrame = 15;
        static readonly Vector3 kCameraRaise = new Vector3(0f, 50f, 0f);
        const float kCameraZoom = 0.8f, kCameraSeconds = 1.6f, kCameraWait = 0.8f;
        const float kCameraBackSeconds = 0.5f, kCameraBackDelay = 0.25f, kEndWait = 0.5f;

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        public float power = 1.0f;
        protected StanceBC stanceUser;
        public int throwCount;
        protected List<CompositeAnimation> thrownObjects = new List<CompositeAnimation>();
        protected List<int> thrownKinds = new List<int>(); // 0 or 1, beside thrownObjects
        protected int hitIndex;
        public AudioClip[] impactSounds = new AudioClip[2]; // by kind
        readonly List<GameObject> impacts = new List<GameObject>();
        int blocks;
        int lateLineFrame = -1; // the frame of the last too-late line, so that one tap shows one line

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            stanceUser = user as StanceBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            hitIndex = 0;
            blocks = 0;
            for (int i = 0; i < throwCount; ++i)
            {
                int kind = NorvoEngine.Random.value < 0.5f ? 0 : 1;
                CompositeAnimation thrown = SpawnPooled<CompositeAnimation>(kThrownPrefabs[kind]);
                if (!thrown)
                {
                    Debug.LogError("StanceVolleyAction " + name + ": the pool holds no " + kThrownPrefabs[kind]);
                    continue;
                }
                thrownObjects.Add(thrown);
                thrownKinds.Add(kind);
            }
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(stanceUser, "of the stance kind"))
                yield break;
            CompositeAnimation clip = UserClip(kThrowClip);
            if (!clip)
            {
                Debug.LogError("StanceVolleyAction " + name + ": the user has no " + kThrowClip + " clip");
                yield break;
            }
            RaiseRig(kCameraRaise, kCameraZoom, kCameraSeconds, EaseKind.SineInOut);
            yield return new WaitForSeconds(kCameraWait);
            if (thrownObjects.Count > 0)
                StartCue(kReleaseFrame * clip.FrameDuration);
            ShowMarker(targetMarker, target);
            if (user.facingSource)
                user.facingSource.FaceTowardsX(target.transform.position);
            PlaySound(swingSound);
            user.animation.Play(kThrowClip, false, true, false);
            CompositeAnimation throwing = user.animation.GetActiveAnimation();
            while (throwing && throwing.IsPlaying && throwing.currentFrame < kReleaseFrame)
                yield return null;
            for (hitIndex = 0; hitIndex < thrownObjects.Count; ++hitIndex)
            {
                IEnumerator one = ThrowOne(thrownObjects[hitIndex], thrownKinds[hitIndex]);
                while (one.MoveNext())
                    yield return one.Current;
            }
            HideMarker(targetMarker);
            while (throwing && throwing.IsPlaying)
                yield return null;
            MoveRigBack(kCameraBackSeconds, EaseKind.SineOut, kCameraBackDelay);
            yield return new WaitForSeconds(kEndWait);
            user.animation.PlayDefault(true);
        }

        IEnumerator ThrowOne(CompositeAnimation thrown, int kind)
        {
            LaunchFrom(thrown, user.transform.position);
            float flight = Mathf.Max(0, thrown.FrameCount - thrown.currentFrame) * thrown.FrameDuration;
            IEnumerator window = Flight(thrown.transform, target.GetCenter(), flight, EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            thrown.gameObject.SetActive(false);
            PlaySound(impactSounds != null && kind < impactSounds.Length ? impactSounds[kind] : null);
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && pool.HasPrefab(kImpactPrefabs[kind]))
            {
                GameObject impact = pool.Spawn(kImpactPrefabs[kind], true, target.GetCenter(), true);
                if (impact)
                    impacts.Add(impact);
            }
            Attack(user, target, power, true, true);
            if (hitBlocked)
                ++blocks;
            // The late-tap watch: a tap just after the blow is too late. The window's own grace time may
            // already have shown the line for that tap in this frame.
            bool lineShown = false;
            for (float watched = 0f; watched < CounterWindowLength; watched += Time.deltaTime)
            {
                yield return null;
                if (!lineShown && PointerWentDown())
                {
                    lineShown = true;
                    if (lateLineFrame != Time.frameCount)
                        ShowLateLine();
                }
            }
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            ShowTapHint(target, kTooEarlyKey);
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            ShowLateLine();
        }

        void ShowLateLine()
        {
            lateLineFrame = Time.frameCount;
            ShowTapHint(target, kTooLateKey);
        }

        protected override void OnFinish()
        {
            DespawnPooled(tapStar);
            DespawnPooled(targetMarker);
            foreach (CompositeAnimation thrown in thrownObjects)
                DespawnPooled(thrown);
            foreach (GameObject impact in impacts)
                if (impact)
                    ObjectPool.DespawnStatic(impact, false);
            thrownObjects.Clear();
            thrownKinds.Clear();
            impacts.Clear();
            tapStar = null;
            targetMarker = null;
        }

        public int GetThrownCount() { return thrownObjects.Count; }
        public int GetBlocks() { return blocks; }
    }
}
