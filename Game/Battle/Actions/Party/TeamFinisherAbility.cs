using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence.Social;
using TimelineAnimation;
using World;

namespace Battle
{
    // The party's joint finisher: the gem members act together in one staged sequence on the leader's
    // joint clip. While the final play of the clip runs between frames 60 and 156, every frame listed in
    // hitFrames lands one combined blow of the members on every target, followed by one camera shake.
    // Afterwards a target at 0 HP is defeated and every other is weakened (attack and defense down for
    // 2 turns), and the achievement is reported. The blows cannot be blocked.
    public class TeamFinisherAbility : BattleAction
    {
        public const string kStartClip = "TeamStart";
        public const string kJointClip = "TeamJoint";
        public const string kEndClip = "TeamEnd";
        public const string kAchievement = "TeamFinisher";
        public static readonly string[] kOverlayPrefabs = {
            "TeamBackdrop", "TeamFade", "TeamFlash", "TeamBurstA", "TeamBurstB", "TeamStreaks"
        };
        public const int kFirstBlowFrame = 60;
        public const int kLastBlowFrame = 156;
        public const int kWeakenTurns = 2;
        static readonly Vector3 kBlowShake = new Vector3(2f, 10f, 0f);
        const float kBlowShakeSeconds = 0.5f;
        static readonly Vector3 kBuildUpShake = new Vector3(8f, 8f, 0f);
        const float kBuildUpShakeSeconds = 0.85f;
        static readonly Vector3 kRigLift = new Vector3(0f, 20f, 0f);
        static readonly Color kClearWhite = new Color(1f, 1f, 1f, 0f);
        static readonly Color kClearBlack = new Color(0f, 0f, 0f, 0f);
        const float kFlickerStep = 0.0666667f; // 1/15 s
        const int kSwingPriority = 129;

        static Dictionary<int, string> burstEffects;

        public List<int> hitFrames = new List<int>();
        public AudioClip swingSound;
        public GemBC memberB, memberC;
        public List<BattleCharacter> attackers = new List<BattleCharacter>();
        public CameraShaker cameraShake;
        public List<Transform> overlays = new List<Transform>();
        public float power = 1f;
        public float swingDelay;
        readonly List<GemBC> members = new List<GemBC>();
        readonly List<GameObject> spawned = new List<GameObject>();
        CharacterAnimation jointClip;
        bool partyComplete;
        int blows, shakes;

        static Dictionary<int, string> BurstEffects()
        {
            if (burstEffects == null)
                burstEffects = new Dictionary<int, string> {
                    {1, "TeamBurstSmall"}, {2, "TeamBurstMedium"}, {3, "TeamBurstLarge"}
                };
            return burstEffects;
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            attackers = new List<BattleCharacter>();
            members.Clear();
            memberB = memberC = null;
            blows = shakes = 0;
            CameraRig rig = CameraRig.GetInstance();
            if (rig && !cameraShake)
                cameraShake = rig.componentB;
            partyComplete = TakeMembers();
            TakeOverlays();
        }

        // The party in identity order: the first playable member leads, the next two are memberB and
        // memberC; all of them strike together. False when a member is missing or not a gem.
        bool TakeMembers()
        {
            List<PlayerCharacter> party = controller ? new List<PlayerCharacter>(controller.Party) : null;
            if (party == null || party.Count == 0)
                return false;
            party.RemoveAll(member => !member);
            party.Sort((a, b) => ((int)a.GetCharacter()).CompareTo((int)b.GetCharacter()));
            bool complete = true;
            for (int i = 0; i < party.Count; ++i)
            {
                GemBC gem = party[i].GetCombatant() as GemBC;
                if (!gem)
                {
                    complete = false;
                    continue;
                }
                members.Add(gem);
                attackers.Add(gem);
                if (i == 1)
                    memberB = gem;
                else if (i == 2)
                    memberC = gem;
            }
            return complete;
        }

        void TakeOverlays()
        {
            overlays.Clear();
            spawned.Clear();
            HudRoot hud = HudRoot.Instance;
            foreach (string prefab in kOverlayPrefabs)
            {
                Transform overlay = SpawnPooled<Transform>(prefab);
                overlays.Add(overlay);
                if (!overlay)
                    continue;
                spawned.Add(overlay.gameObject);
                if (hud)
                    overlay.parent = hud.transform;
                overlay.localPosition = Vector3.zero;
            }
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && partyComplete, "and a party of gem members"))
                yield break;
            GemBC lead = members.Count > 0 ? members[0] : null;
            if (lead && lead.attackSounds.Count > 0)
                PlaySound(lead.attackSounds[NorvoEngine.Random.Range(0, lead.attackSounds.Count)]);
            if (swingSound)
                SoundManager.GetInstance().PlayClip(swingSound, 1f, false, swingDelay, kSwingPriority,
                                                    SoundManager.EffectsGroup);
            PlayIfPresent(kStartClip);
            BattleHud hud = HudRoot.Instance ? HudRoot.Instance.battleHud : null;
            if (hud)
                hud.SlideOut();
            yield return new WaitForSeconds(0.5f);

            LerpworkSequence glow = new LerpworkSequence();
            foreach (GemBC member in members)
                if (member.animation)
                {
                    member.animation.SetOverlayColor(kClearWhite);
                    glow.Insert(0f, Lerpwork.To(member.animation, 1f, new LerpworkParams()
                                                                           .Prop(BattleCharacter.kOverlayProperty, Color.white)
                                                                           .Ease(EaseKind.Linear)));
                }
            glow.Play();
            yield return new WaitForSeconds(1f);

            controller.StartCoroutine(Burst());
            yield return new WaitForSeconds(kFlickerStep);
            CameraRig rig = CameraRig.GetInstance();
            Vector3 rigHome = rig ? rig.GetBasePosition() : Vector3.zero;
            if (rig)
                Lerpwork.To(rig, 0.25f,
                            new LerpworkParams().Prop(CameraRig.kBasePositionProperty, rigHome + kRigLift).Ease(EaseKind.SineIn));
            yield return new WaitForSeconds(0.5f);

            jointClip = PlayJoint();
            if (!jointClip)
                yield break;
            float f = jointClip.FrameDuration;
            yield return UntilFrame(46);
            Fade(overlays[1], kClearBlack, Color.black, 23 * f);
            yield return UntilFrame(77);
            Fade(overlays[2], kClearWhite, Color.white, 11 * f);
            RestoreMembers();

            jointClip = PlayJoint();
            yield return UntilFrame(33);
            Fade(overlays[1], Color.black, Color.clear, 19 * f);
            yield return UntilFrame(75);
            ReturnOverlay(3);
            ReturnOverlay(4);

            bool mirrored = user.facingSource && user.facingSource.direction == Direction.Left;
            if (mirrored)
                user.animation.SetFacingFlipped(true);
            jointClip = PlayJoint();
            ShakeOnce(kBlowShakeSeconds, kBlowShake);
            ShakeOnce(kBuildUpShakeSeconds, kBuildUpShake);
            CharacterAnimation final = jointClip;
            yield return UntilFrame(kFirstBlowFrame);
            final.FrameChanged += OnFrame;
            OnFrame(final.currentFrame); // the frame that was reached has been shown already
            while (final.IsPlaying && final.currentFrame <= kLastBlowFrame)
                yield return null;
            final.FrameChanged -= OnFrame;

            Fade(overlays[2], kClearWhite, Color.white, 25 * f);
            for (int i = targets.Count - 1; i >= 0; --i)
            {
                BattleCharacter struck = targets[i];
                if (!struck)
                    continue;
                if (Fallen(struck))
                {
                    struck.Defeat();
                    continue;
                }
                struck.AddStatusEffect(typeof(AttackDownEffect), kWeakenTurns, "");
                struck.AddStatusEffect(typeof(DefenseDownEffect), kWeakenTurns, "");
            }
            while (final.IsPlaying)
                yield return null;
            RestoreMembers();
            if (mirrored)
                user.animation.SetFacingFlipped(false);
            ReturnOverlays();
            if (hud)
                hud.SlideIn();
            yield return new WaitForSeconds(0.5f);

            foreach (GemBC member in members)
                if (member.animation)
                    member.animation.PlayDefault(true);
            if (rig)
                Lerpwork.To(rig, 2f, new LerpworkParams().Prop(CameraRig.kBasePositionProperty, rigHome).Ease(EaseKind.SineInOut));
            SocialSystem.UnlockAchievement(kAchievement);
            yield return new WaitForSeconds(2f);
            if (lead && lead.animation)
            {
                lead.animation.SetOverlayColor(Color.white);
                Lerpwork.To(lead.animation, 0.25f,
                            new LerpworkParams().Prop(BattleCharacter.kOverlayProperty, kClearWhite).Ease(EaseKind.SineInOut));
            }
            CharacterAnimation playing = user.animation.GetActiveAnimation();
            while (playing && playing.IsPlaying)
                yield return null;
            PlayIfPresent(kEndClip);
        }

        // The start and end clips are staging only: a user without them skips them.
        void PlayIfPresent(string clip)
        {
            if (user.animation.HasClip(clip))
                user.animation.Play(clip, false, true, false);
        }

        CharacterAnimation PlayJoint()
        {
            if (!user.animation.HasClip(kJointClip))
            {
                Debug.LogError("TeamFinisherAbility " + name + ": the user has no " + kJointClip + " clip");
                return null;
            }
            user.animation.Play(kJointClip, true, true, false);
            return user.animation.GetActiveAnimation();
        }

        IEnumerator UntilFrame(int frame)
        {
            CharacterAnimation clip = jointClip;
            while (clip && clip.IsPlaying && clip.currentFrame < frame)
                yield return null;
        }

        IEnumerator Burst()
        {
            List<string> names = new List<string>(BurstEffects().Values);
            ObjectPool pool = ObjectPool.GetInstance();
            string effect = names[NorvoEngine.Random.Range(0, names.Count)];
            GameObject burst = pool && pool.HasPrefab(effect) ? pool.Spawn(effect, false, user.GetCenter(), true) : null;
            if (burst)
                spawned.Add(burst);
            yield return new WaitForSeconds(0.05f);
            HideOverlay(0);
            HideOverlay(5);
            yield return new WaitForSeconds(0.117f);
        }

        // The handler of the final joint clip's frames: it listens from frame 60, and a frame past 156
        // lands nothing even when shown before the sequence stops listening.
        void OnFrame(int frame)
        {
            if (frame < kFirstBlowFrame || frame > kLastBlowFrame || !hitFrames.Contains(frame))
                return;
            foreach (BattleCharacter struck in targets.ToArray())
                if (struck)
                {
                    GroupAttack(attackers, struck, power, false, false);
                    ++blows;
                }
            ++shakes;
            ShakeOnce(kBlowShakeSeconds, kBlowShake);
        }

        void ShakeOnce(float seconds, Vector3 strength)
        {
            if (cameraShake)
                cameraShake.Shake(seconds, strength, true, 1f);
        }

        void RestoreMembers()
        {
            foreach (GemBC member in members)
                if (member.animation)
                    member.animation.RestoreOverlayColor();
        }

        static void Fade(Transform overlay, Color from, Color to, float seconds)
        {
            if (!overlay)
                return;
            overlay.gameObject.SetActive(true);
            SpriteToolkit.sp2dBaseSprite sprite = overlay.GetComponent<SpriteToolkit.sp2dBaseSprite>();
            if (!sprite)
                return;
            sprite.SetColor(from);
            Lerpwork.To(sprite, seconds, new LerpworkParams().Prop("color", to).Ease(EaseKind.Linear).OnUpdate(sprite.ApplyColor));
        }

        void HideOverlay(int index)
        {
            if (index < overlays.Count && overlays[index])
                overlays[index].gameObject.SetActive(false);
        }

        void ReturnOverlay(int index)
        {
            if (index >= overlays.Count || !overlays[index])
                return;
            spawned.Remove(overlays[index].gameObject);
            ObjectPool.DespawnStatic(overlays[index].gameObject, false);
            overlays[index] = null;
        }

        void ReturnOverlays()
        {
            foreach (GameObject each in spawned)
                if (each)
                    ObjectPool.DespawnStatic(each, false);
            spawned.Clear();
            overlays.Clear();
        }

        protected override void OnFinish()
        {
            if (jointClip)
                jointClip.FrameChanged -= OnFrame;
            jointClip = null;
            ReturnOverlays();
            attackers.Clear();
            members.Clear();
        }

        public int GetBlowCount() { return blows; }
        public int GetShakeCount() { return shakes; } // the shakes after the blows
    }
}
