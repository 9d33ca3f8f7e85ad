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
            if (performRun == null || performRun.busy)
                performRun = new PerformRun(this);
            return performRun.Restart();
        }

        // A pooled ability is played at every such move: one run serves every play, and another the chain
        // within it, each started from its first step. A run stays busy from its start until its last step,
        // so one that a stopped record left unfinished is never handed out again: a new run takes its place.
        PerformRun performRun;
        ChainRun chainRun;

        // The move's steps: the run to the target, the chain, the run home, then the idle clip.
        sealed class PerformRun : StepRun
        {
            readonly ComboStrikeAbility ability;
            IEnumerator chain;

            internal PerformRun(ComboStrikeAbility ability) { this.ability = ability; }

            internal PerformRun Restart()
            {
                RewindBusy();
                chain = null;
                return this;
            }

            public override bool MoveNext()
            {
                ComboStrikeAbility a = ability;
                switch (step)
                {
                case 0:
                    if (!a.CheckChain())
                        return Done();
                    if (a.cachedComponent)
                        a.controller.StartCoroutine(a.cachedComponent.ZoomIn());
                    step = 1;
                    current = a.RunTo(a.target.GetStrikePosition(), true);
                    return true;
                case 1:
                    chain = a.Chain();
                    step = 2;
                    goto case 2;
                case 2:
                    if (chain.MoveNext())
                    {
                        current = chain.Current;
                        return true;
                    }
                    chain = null;
                    if (a.cachedComponent)
                        a.controller.StartCoroutine(a.cachedComponent.ZoomOut());
                    step = 3;
                    current = a.RunTo(a.homePosition, false);
                    return true;
                case 3:
                    a.ReturnToIdle();
                    return Done();
                default:
                    return false;
                }
            }

            bool Done()
            {
                step = 4;
                current = null;
                chain = null;
                busy = false;
                return false;
            }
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
            if (chainRun == null || chainRun.busy)
                chainRun = new ChainRun(this);
            return chainRun.Restart();
        }

        // The chain's steps, hit after hit: the clip and its frame handler, the cue before the blow (not
        // for the finisher), the wait for the window, the star while it is open, the clip's end after an
        // answered window, then the steps after the hit.
        sealed class ChainRun : StepRun
        {
            const int kFirst = 0, kHit = 1, kCue = 2, kWindow = 3, kOpen = 4, kClipEnd = 5, kAfter = 6, kDone = 7;
            readonly ComboStrikeAbility ability;
            CharacterAnimation clip;
            IEnumerator after;
            float cueAt;

            internal ChainRun(ComboStrikeAbility ability) { this.ability = ability; }

            internal ChainRun Restart()
            {
                RewindBusy();
                clip = null;
                after = null;
                return this;
            }

            public override bool MoveNext()
            {
                ComboStrikeAbility a = ability;
                while (true)
                {
                    switch (step)
                    {
                    case kFirst:
                        a.currentHit = a.hits[0];
                        a.hitIndex = 0;
                        a.chainCount = 0;
                        a.finishing = false;
                        step = kHit;
                        break;
                    case kHit:
                        if (a.currentHit == null || !StartHit())
                            return Done();
                        if (!a.finishing)
                        {
                            cueAt = a.currentHitFrame * clip.FrameDuration + ComboCueLead();
                            step = kCue;
                        }
                        else
                            step = kWindow;
                        break;
                    case kCue:
                        if (clip.IsPlaying && clip.time < cueAt)
                            return Wait();
                        PlayCueSound(0f);
                        step = kWindow;
                        break;
                    case kWindow:
                        if (!a.windowOpen && clip.IsPlaying && !a.blowLanded)
                            return Wait();
                        if (a.windowOpen && a.tapStar)
                            a.tapStar.Show(a.StarTarget(), a.currentWindowLength, a, TapStarType.Attack);
                        step = kOpen;
                        break;
                    case kOpen:
                        if (a.windowOpen)
                            return Wait();
                        if (a.tapHit && !a.finishing)
                        {
                            a.ChainNext();
                            step = kClipEnd;
                        }
                        else
                        {
                            a.currentHit = null;
                            EnterAfter();
                        }
                        break;
                    case kClipEnd:
                        if (clip.IsPlaying)
                            return Wait();
                        EnterAfter();
                        break;
                    case kAfter:
                        if (after.MoveNext())
                        {
                            current = after.Current;
                            return true;
                        }
                        after = null;
                        clip.FrameChanged -= a.FrameHandler;
                        clip = null;
                        step = kHit;
                        break;
                    default:
                        return false;
                    }
                }
            }

            // The hit's fields, clip and frame handler; false, with one error, when the user lacks its clip.
            bool StartHit()
            {
                ComboStrikeAbility a = ability;
                ++a.chainCount;
                a.currentSwingSound = a.currentHit.swingSound;
                a.currentSoundFrame = a.currentHit.soundFrame;
                a.hitSound = a.currentHit.hitSound;
                a.currentHitFrame = a.currentHit.hitFrame;
                a.currentWindowLength = a.currentHit.windowLength;
                a.soundPlayed = a.blowLanded = false;
                a.tapHit = false;
                if (a.user.animation.HasClip(a.currentHit.clipName))
                {
                    a.user.animation.Play(a.currentHit.clipName, false, true, false);
                    a.currentAnimation = a.user.animation.GetActiveAnimation();
                }
                else
                {
                    a.currentAnimation = null;
                }
                if (!a.currentAnimation)
                {
                    Debug.LogError(a.GetType().Name + " " + a.name + ": the user has no clip " + a.currentHit.clipName);
                    return false;
                }
                clip = a.currentAnimation;
                clip.FrameChanged += a.FrameHandler;
                if (a.currentSoundFrame == 0)
                {
                    a.soundPlayed = true;
                    PlayBattleSound(a.currentSwingSound);
                }
                return true;
            }

            void EnterAfter()
            {
                after = ability.AfterHit(clip);
                step = kAfter;
            }

            bool Wait()
            {
                current = null;
                return true;
            }

            bool Done()
            {
                step = kDone;
                current = null;
                clip = null;
                after = null;
                busy = false;
                return false;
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
            CharacterAnimation clip;

            internal AfterHitRun(ComboStrikeAbility ability) { this.ability = ability; }

            internal AfterHitRun Restart(CharacterAnimation clip)
            {
                this.clip = clip;
                RewindBusy();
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
