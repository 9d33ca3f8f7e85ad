using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A party member's chained strike: it runs to its first target and plays one hit after another. Each
    // blow opens an attack window of the hit's own length; an answered window chains the next entry of
    // hits (wrapping), a missed one ends the chain after the current hit, and once maxChain - 1 hits have
    // chained the finisher ends it with a white flash. The blows cannot be blocked. The sequence runs on
    // the battle controller; the chain state lives for one use.
    public class ComboStrikeAbility : BattleAction
    {
        public const string kPraisePrefab = DialogueBox.kPrefabName;
        static readonly Color kFlashColor = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;
        const float kDefaultComboCueLead = -0.35f; // seconds before the blow
        const int kPraisePortrait = 0;
        const int kHintPortrait = 1;

        public AudioClip swingSound; // kept for the prefab; the sequence plays each hit's own
        public List<ComboHit> hits = new List<ComboHit>();
        public ComboHit finisher = new ComboHit();
        public List<AudioClip> chainSounds = new List<AudioClip>();
        public CameraShaker cameraShake;
        public ScreenFlash screenFlash;
        protected BattleCharacter target;
        protected ComboHit currentHit;
        protected CharacterAnimation currentAnimation;
        protected TapStar tapStar;
        protected AudioClip currentSwingSound;
        public int maxChain = 4;
        protected Vector3 homePosition;
        protected int chainCount;
        protected int hitIndex;
        protected bool finishing;
        protected bool targetReacts;
        protected int currentSoundFrame;
        protected int currentHitFrame;
        protected float currentWindowLength;
        bool soundPlayed, blowLanded; // for the hit that runs now
        protected bool frozen; // game time stopped at a chained blow (the tutorial variants)

        void Start() { FetchCameraEffects(); }

        void FetchCameraEffects()
        {
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                return;
            if (!cameraShake)
                cameraShake = rig.componentB;
            if (!screenFlash)
                screenFlash = rig.componentA;
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            FetchCameraEffects();
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            targetReacts = false;
            if (user && user.animation)
                user.animation.SetRepeat(false);
            homePosition = user ? user.transform.position : Vector3.zero;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            frozen = false;
            if (ChainFreezeTextKey() != null)
                lenientTaps = true;
        }

        // The tutorial variants name their instruction here: at every chained blow, though not at the
        // finisher's, game time stops with it until the player taps, and that tap answers the window.
        protected virtual string ChainFreezeTextKey() { return null; }

        public override IEnumerator Perform()
        {
            if (!CheckChain())
                yield break;
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomIn());
            yield return RunTo(target.GetStrikePosition(), true);
            IEnumerator chain = Chain();
            while (chain.MoveNext())
                yield return chain.Current;
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomOut());
            yield return RunTo(homePosition, false);
            ReturnToIdle();
        }

        // False, with one error, when the move cannot run its chain.
        protected bool CheckChain()
        {
            if (!CheckMove(user && user.animation, "with clips"))
                return false;
            if (hits.Count == 0 || hits[0] == null || !controller)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs hits and a battle to run in");
                return false;
            }
            return true;
        }

        protected Coroutine RunTo(Vector3 position, bool outward)
        {
            if (user.movement)
                return controller.StartCoroutine(user.movement.RunTo(position, outward, outward, 1f));
            user.transform.position = position;
            return null;
        }

        protected void ReturnToIdle()
        {
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        // The chain loop: the hits, their windows and the star, until a window goes unanswered or the
        // finisher has landed.
        // The frame handler, made once: every hit of every chain subscribes it anew.
        System.Action<int> frameHandler;
        System.Action<int> FrameHandler { get { return frameHandler ?? (frameHandler = OnFrame); } }

        protected IEnumerator Chain()
        {
            currentHit = hits[0];
            hitIndex = 0;
            chainCount = 0;
            finishing = false;
            while (currentHit != null)
            {
                ++chainCount;
                currentSwingSound = currentHit.swingSound;
                currentSoundFrame = currentHit.soundFrame;
                hitSound = currentHit.hitSound;
                currentHitFrame = currentHit.hitFrame;
                currentWindowLength = currentHit.windowLength;
                soundPlayed = blowLanded = false;
                tapHit = false;
                if (user.animation.HasClip(currentHit.clipName))
                {
                    user.animation.Play(currentHit.clipName, false, true, false);
                    currentAnimation = user.animation.GetActiveAnimation();
                }
                else
                {
                    currentAnimation = null;
                }
                if (!currentAnimation)
                {
                    Debug.LogError(GetType().Name + " " + name + ": the user has no clip " + currentHit.clipName);
                    break;
                }
                CharacterAnimation clip = currentAnimation;
                clip.FrameChanged += FrameHandler;
                if (currentSoundFrame == 0)
                {
                    soundPlayed = true;
                    PlayBattleSound(currentSwingSound);
                }
                if (!finishing)
                {
                    float cueAt = currentHitFrame * clip.FrameDuration + ComboCueLead();
                    while (clip.IsPlaying && clip.time < cueAt)
                        yield return null;
                    PlayCueSound(0f);
                }
                while (!windowOpen && clip.IsPlaying && !blowLanded)
                    yield return null;
                if (windowOpen && tapStar)
                    tapStar.Show(StarTarget(), currentWindowLength, this, TapStarType.Attack);
                while (windowOpen)
                    yield return null;
                if (tapHit && !finishing)
                {
                    ChainNext();
                    while (clip.IsPlaying)
                        yield return null;
                }
                else
                {
                    currentHit = null;
                }
                IEnumerator after = AfterHit(clip);
                while (after.MoveNext())
                    yield return after.Current;
                clip.FrameChanged -= FrameHandler;
            }
        }

        void ChainNext()
        {
            if (chainSounds.Count > 0)
                PlayBattleSound(chainSounds[Mathf.Min(chainCount - 1, chainSounds.Count - 1)]);
            if (chainCount < maxChain - 1)
            {
                hitIndex = (hitIndex + 1) % hits.Count;
                currentHit = hits[hitIndex];
            }
            else
            {
                currentHit = finisher;
                finishing = true;
            }
        }

        // The star's character: the one target.
        protected virtual BattleCharacter StarTarget() { return target; }

        // A fallen target is defeated by the move itself, before the battle's own check; a protected one
        // shows its hurt reaction before the chain goes on. Every hit of the chain asks for one: the ability
        // keeps a run and starts it from its first step while no one still drives it, and makes another
        // otherwise.
        protected virtual IEnumerator AfterHit(CharacterAnimation clip)
        {
            if (afterHitRun == null || afterHitRun.busy)
                afterHitRun = new AfterHitRun(this);
            return afterHitRun.Restart(clip);
        }

        AfterHitRun afterHitRun;

        // The steps after a hit: the fallen target defeated, one frame each while the hit's clip plays, the
        // fallen target defeated again, then the protected target's hurt reaction waited for. Busy from its
        // start until its last step has returned.
        sealed class AfterHitRun : StepRun
        {
            readonly ComboStrikeAbility ability;
            internal bool busy;
            CharacterAnimation clip;

            internal AfterHitRun(ComboStrikeAbility ability) { this.ability = ability; }

            internal AfterHitRun Restart(CharacterAnimation clip)
            {
                busy = true;
                this.clip = clip;
                Rewind();
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    if (Fallen(ability.target))
                        ability.target.Defeat();
                    step = 1;
                    goto case 1;
                case 1:
                    if (clip.IsPlaying)
                        return true;
                    if (Fallen(ability.target))
                        ability.target.Defeat();
                    if (ability.targetReacts)
                    {
                        ability.targetReacts = false;
                        ability.target.PlayHurtReaction();
                        step = 2;
                        current = ability.controller.StartCoroutine(ability.target.WaitForSequence());
                        return true;
                    }
                    break;
                }
                step = 3;
                clip = null;
                current = null;
                busy = false;
                return false;
            }
        }

        // A long frame may step over a frame of the hit: the sound and the blow come once each, on the
        // first frame at or past theirs.
        protected virtual void OnFrame(int frame)
        {
            if (currentHit == null)
                return;
            if (!soundPlayed && frame >= currentSoundFrame)
            {
                soundPlayed = true;
                PlayBattleSound(currentSwingSound);
            }
            if (blowLanded || frame < currentHitFrame)
                return;
            blowLanded = true;
            Blow();
            string freezeText = ChainFreezeTextKey();
            if (freezeText != null && !finishing && !frozen)
            {
                frozen = true;
                TutorialFreeze.Freeze(freezeText);
            }
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (frozen && TutorialFreeze.TapWanted())
                Unfreeze();
        }

        void Unfreeze()
        {
            frozen = false;
            TutorialFreeze.Resume();
        }

        // A move cut short must not leave game time stopped.
        protected override void OnDisable()
        {
            if (frozen)
                Unfreeze();
            base.OnDisable();
        }

        // Whether the blow of the hit that runs now has landed.
        protected bool BlowLanded() { return blowLanded; }

        protected virtual void Blow()
        {
            Attack(user, target, BlowPower(), false, false);
            Shake();
            if (finishing)
                Flash();
            if (target.GetComponent<ShieldGuard>())
                targetReacts = true;
            else
                OpenChainWindow();
        }

        protected float BlowPower() { return currentHit.power + user.GetAbilityFloatBonus(sourceAction); }

        protected void Shake()
        {
            if (cameraShake)
                cameraShake.Shake(currentHit.shakeDuration, currentHit.shakeStrength, true, 1f);
        }

        protected void Flash()
        {
            if (screenFlash)
                screenFlash.FlashColor(kFlashSeconds, kFlashColor, false);
        }

        // The finisher ends the chain: its blow opens no window.
        protected void OpenChainWindow()
        {
            if (!finishing)
                OpenTapWindow(currentWindowLength, false);
        }

        // Where the praise and hint lines stand.
        protected virtual Vector3 LinePosition() { return target ? target.GetCenter() : Vector3.zero; }

        protected override void OnTapHit()
        {
            base.OnTapHit();
            DialogueBox box = SpawnPooled<DialogueBox>(kPraisePrefab);
            if (box)
                box.ShowRandomLine(kPraisePortrait, LinePosition());
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            ShowHint(kTooEarlyKey);
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            ShowHint(kTooLateKey);
        }

        void ShowHint(string key)
        {
            DialogueBox box = SpawnPooled<DialogueBox>(kPraisePrefab);
            if (box)
                box.ShowLine(kHintPortrait, key, LinePosition());
        }

        protected static void PlayBattleSound(AudioClip clip) { PlaySound(clip); }

        internal static float ComboCueLead()
        {
            BattleSettings settings = BattleSettings.Instance;
            return settings ? settings.comboCueLead : kDefaultComboCueLead;
        }

        protected override void OnFinish()
        {
            if (frozen)
                Unfreeze();
            if (currentAnimation)
                currentAnimation.FrameChanged -= FrameHandler;
            currentAnimation = null;
            DespawnPooled(tapStar);
            tapStar = null;
            currentHit = null;
            chainCount = hitIndex = 0;
            finishing = targetReacts = false;
        }

        public BattleCharacter GetTarget() { return target; }
        public TapStar GetTapStar() { return tapStar; }
        public int GetChainCount() { return chainCount; }
        public bool IsFinishing() { return finishing; }
        public bool IsFrozen() { return frozen; }
    }
}
