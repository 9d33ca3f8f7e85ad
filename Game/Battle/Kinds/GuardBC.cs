using System.Collections;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy that starts every battle behind a raised guard (more defense, its own clips and hurt
    // sound). Its moves lower and raise the guard; while it is down each new round counts reguardCountdown
    // down, also below 0. A hit on the raised guard shows a guard-hit effect beside the hurt reaction.
    public class GuardBC : BattleCharacter
    {
        public const float kGuardDefenseDelta = 0.5f;
        public const int kReguardTurns = 2;

        public AudioClip guardHitSound;
        public AudioClip guardDownSound;
        public AudioClip guardUpSound;
        public AudioClip openHurtSound;
        public AudioClip guardedHurtSound;
        public CompositeAnimation guardHitEffect;
        public IEnumerator guardHitSequence;
        public bool guardUp;
        public float guardDefenseDelta = kGuardDefenseDelta;
        public int reguardTurns = kReguardTurns;
        public int reguardCountdown;
        BattleController subscribedTo;

        void OnEnable() { SubscribeTurnTick(); }
        void OnDisable() { UnsubscribeTurnTick(); }
        void Start() { ApplyGuardDefense(); }

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            SetGuard(true, true);
            if (animation)
                animation.PlayDefault(true);
        }

        public void SetGuard(bool up, bool force)
        {
            if (!force && up == guardUp)
                return;
            guardUp = up;
            if (up)
            {
                clipNames.stanceIdle = clipNames.impairedIdle = KindClips.kGuardedIdle;
                clipNames.lowHealthIdle = KindClips.kGuardedWeakIdle;
                clipNames.hurt = clipNames.impairedHurt = KindClips.kGuardedHurt;
                clipNames.defeat = KindClips.kGuardedDefeat;
                SetOnlyHurtSound(guardedHurtSound);
                EffectSupport.AddMultiplier(this, CharacterStatsType.Defense, guardDefenseDelta);
            }
            else
            {
                clipNames.stanceIdle = clipNames.impairedIdle = KindClips.StandardStanceIdle;
                clipNames.lowHealthIdle = KindClips.StandardLowHealthIdle;
                clipNames.hurt = clipNames.impairedHurt = KindClips.StandardHurt;
                clipNames.defeat = KindClips.StandardDefeat;
                SetOnlyHurtSound(openHurtSound);
                EffectSupport.AddMultiplier(this, CharacterStatsType.Defense, -guardDefenseDelta);
                reguardCountdown = reguardTurns;
            }
            RefreshIdle();
        }

        void SetOnlyHurtSound(AudioClip clip)
        {
            if (!clip)
                return;
            sounds.hurtSounds.Clear();
            sounds.hurtSounds.Add(clip);
        }

        public void ApplyGuardDefense()
        {
            if (guardUp)
                EffectSupport.AddMultiplier(this, CharacterStatsType.Defense, guardDefenseDelta);
            RefreshIdle();
        }

        public void OnBattleBegun()
        {
            if (!guardUp)
                --reguardCountdown;
        }

        public void SubscribeTurnTick()
        {
            BattleController runner = BattleController.Instance;
            if (!runner || subscribedTo == runner)
                return;
            UnsubscribeTurnTick();
            runner.BattleBegun += OnBattleBegun;
            subscribedTo = runner;
        }

        public void UnsubscribeTurnTick()
        {
            if (subscribedTo)
                subscribedTo.BattleBegun -= OnBattleBegun;
            subscribedTo = null;
        }

        public int GetReguardCountdown() { return reguardCountdown; }

        public void StartGuardDown() { StartKindSequence(GuardChange(false, KindClips.kGuardDown, guardDownSound), OnGuardChanged); }
        public void StartGuardUp() { StartKindSequence(GuardChange(true, KindClips.kGuardUp, guardUpSound), OnGuardChanged); }

        void OnGuardChanged() {}

        IEnumerator GuardChange(bool up, string clip, AudioClip sound)
        {
            SetGuard(up, false);
            if (animation && animation.HasClip(clip))
                animation.Play(clip, false, true, false);
            PlayClipSound(sound);
            IEnumerator wait = WaitWhilePlaying(animation);
            while (wait.MoveNext())
                yield return wait.Current;
            StopSequence(true);
        }

        // The guard-hit side sequence runs beside the base hurt reaction, which becomes the registered one.
        protected override IEnumerator HurtSequence()
        {
            BattleController runner = BattleController.Instance;
            if (guardUp && runner)
            {
                if (guardHitSequence != null)
                    runner.StopCoroutine(guardHitSequence);
                guardHitSequence = GuardHitSequence();
                runner.StartCoroutine(guardHitSequence);
            }
            return RunAsRegistered(base.HurtSequence());
        }

        IEnumerator GuardHitSequence()
        {
            if (!guardHitEffect)
            {
                ObjectPool pool = ObjectPool.GetInstance();
                Vector3 at = hitCollider ? hitCollider.bounds.center : GetCenter();
                GameObject spawned = pool ? pool.Spawn(KindClips.kGuardHitEffectPrefab, false, at, true) : null;
                guardHitEffect = spawned ? spawned.GetComponent<CompositeAnimation>() : null;
            }
            if (guardHitEffect)
                guardHitEffect.PlayFromFrame(0);
            PlayClipSound(guardHitSound);
            while (guardHitEffect && guardHitEffect.IsPlaying)
                yield return null;
            if (guardHitEffect)
                ObjectPool.DespawnStatic(guardHitEffect.gameObject, false);
            guardHitEffect = null;
            guardHitSequence = null;
        }
    }
}
