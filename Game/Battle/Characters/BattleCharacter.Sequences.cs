using System;
using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The character's sequences. At most one Play... sequence is registered at a time; starting another
    // stops it and runs its completion first. The flash runs beside it. All run on the battle controller.
    public partial class BattleCharacter
    {
        public const string kFixedClip = "Special";
        static readonly Vector3 kHitEffectFacingRight = new Vector3(0f, 270f, 0f);
        static readonly Vector3 kHitEffectFacingLeft = new Vector3(0f, 90f, 0f);

        static BattleController Runner(string operation)
        {
            BattleController runner = BattleController.Instance;
            if (!runner)
                Debug.LogError("BattleCharacter: " + operation + " needs a battle controller to run on");
            return runner;
        }

        // Made once: a character is hurt at every blow.
        Action hurtDone;
        // Counts the sequences registered so far: a wait for the running one ends when the count moves on,
        // even when the newer sequence is the same kept run started again.
        int sequenceCount;

        void Play(IEnumerator sequence, Action completion)
        {
            StopSequence(true);
            BattleController runner = Runner("a sequence");
            if (!runner)
                return;
            Register(sequence);
            sequenceCompletion = completion;
            runner.StartCoroutine(sequence);
        }

        // The registered sequence from now on; returns its count.
        int Register(IEnumerator sequence)
        {
            runningSequence = sequence;
            return ++sequenceCount;
        }

        public void PlayHurtReaction()
        {
            if (!sequencesLocked)
                Play(HurtSequence(), hurtDone ?? (hurtDone = OnHurtDone));
        }

        public void PlayFixedClipSequence()
        {
            if (!sequencesLocked)
                Play(FixedClipSequence(), OnFixedClipDone);
        }

        public void PlayDefeat()
        {
            if (!sequencesLocked)
                Play(DefeatSequence(), Remove);
        }

        public void PlayIdle(bool restart)
        {
            if (!sequencesLocked)
                Play(IdleSequence(restart), OnIdleDone);
        }

        public void EnterBattleStance()
        {
            if (!sequencesLocked)
                Play(StanceSequence(), OnStanceDone);
        }

        public void LeaveBattleStance()
        {
            if (!sequencesLocked)
                Play(LeaveStanceSequence(), OnLeaveStanceDone);
        }

        // The fields are cleared before the completion runs, so a sequence the completion starts stays
        // registered.
        public void StopSequence(bool complete)
        {
            if (runningSequence == null)
                return;
            IEnumerator stopped = runningSequence;
            Action completion = sequenceCompletion;
            runningSequence = null;
            sequenceCompletion = null;
            BattleController runner = BattleController.Instance;
            if (runner)
            {
                runner.StopCoroutine(stopped);
                HurtRun hurt = stopped as HurtRun;
                if (hurt != null)
                    hurt.Stopped();
            }
            if (complete && completion != null)
                completion();
        }

        public bool IsSequenceRunning() { return runningSequence != null; }

        // Waits while the sequence running when it started is still the registered one.
        public IEnumerator WaitForSequence()
        {
            int awaited = sequenceCount;
            while (runningSequence != null && sequenceCount == awaited)
                yield return null;
        }

        // Not affected by sequencesLocked.
        public void Flash(float duration)
        {
            BattleController runner = Runner("Flash");
            if (!runner)
                return;
            if (flashSequence != null)
                runner.StopCoroutine(flashSequence);
            flashSequence = FlashSequence(duration);
            runner.StartCoroutine(flashSequence);
        }

        public bool IsFlashing() { return flashSequence != null; }

        protected virtual void OnLeaveStanceDone()
        {
            if (animation)
                animation.PlayDefault(true);
        }

        protected virtual void OnStanceDone()
        {
            RefreshIdle();
            if (animation)
                animation.PlayDefault(false);
        }

        protected virtual void OnIdleDone() {}
        protected virtual void OnFixedClipDone() {}
        protected virtual void OnHurtDone() {}

        bool HasClip(string clip) { return animation && animation.HasClip(clip); }

        protected virtual IEnumerator HurtSequence() { return TakeHurtRun().Restart(); }

        // The hurt reaction's first step: the hit effect, then the hurt clip; the clip that now plays, or
        // null when the character has no such clip.
        CharacterAnimation BeginHurt()
        {
            GameObject hitPrefab = effectPrefabs != null ? effectPrefabs.hitEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (hitPrefab && pool)
            {
                GameObject hit = pool.Spawn(hitPrefab.name, false, GetCenter(), true);
                if (hit)
                {
                    bool right = facingSource && facingSource.direction == Direction.Right;
                    hit.transform.localRotation = Quaternion.Euler(right ? kHitEffectFacingRight : kHitEffectFacingLeft);
                }
            }
            string clip = combatFlags.impaired ? clipNames.impairedHurt : clipNames.hurt;
            if (!HasClip(clip))
                return null;
            animation.Play(clip, true, true, false);
            return animation.GetActiveAnimation();
        }

        protected virtual IEnumerator FixedClipSequence()
        {
            if (HasClip(kFixedClip))
            {
                animation.Play(kFixedClip, false, true, false);
                for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                    yield return null;
            }
            StopSequence(true);
        }

        protected virtual IEnumerator StanceSequence()
        {
            if (animation)
                SetDefaultClipByName(clipNames.stanceIdle);
            inBattleStance = true;
            if (HasClip(clipNames.enterStance))
            {
                animation.Play(clipNames.enterStance, false, true, false);
                for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                    yield return null;
            }
            StopSequence(true);
        }

        protected virtual IEnumerator LeaveStanceSequence()
        {
            if (animation)
                SetDefaultClipByName(clipNames.idle);
            inBattleStance = false;
            if (HasClip(clipNames.leaveStance))
            {
                animation.Play(clipNames.leaveStance, false, true, false);
                for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                    yield return null;
            }
            StopSequence(true);
        }

        // Ends at once without StopSequence: it stays registered until the next Play... or StopSequence.
        protected virtual IEnumerator IdleSequence(bool restart)
        {
            if (animation)
                animation.PlayDefault(restart);
            yield break;
        }

        protected virtual IEnumerator DefeatSequence()
        {
            if (animation && animation.gameObject.activeSelf)
            {
                animation.SetRepeat(false);
                bool ownDefeat = HasClip(clipNames.defeat);
                if (ownDefeat)
                    animation.Play(clipNames.defeat, false, true, false);
                PlayRandomSound(sounds.defeatSounds);
                StopLowHealthPulse();
                CharacterAnimation active = animation.GetActiveAnimation();
                // Without a defeat clip of its own the character may still show a looping idle, which never
                // ends: the fade alone then times the defeat, or the character would stay on the field.
                bool endless = !ownDefeat && active && active.loop;
                animation.SetOverlayColor(new Color(1f, 1f, 1f, 0f));
                float length = active ? active.Duration : 0f;
                if (length > 0f)
                    defeatFade = Lerpwork.To(animation, length,
                                             new LerpworkParams().Prop(kOverlayProperty, Color.white).Ease(EaseKind.Linear));
                else
                    animation.SetOverlayColor(Color.white);
                while (active && active.IsPlaying && !endless)
                    yield return null;
                while (defeatFade != null && !defeatFade.isComplete && !defeatFade.isDestroyed)
                    yield return null;
                SpawnDefeatEffect();
            }
            StopSequence(true);
        }

        void SpawnDefeatEffect()
        {
            GameObject prefab = effectPrefabs != null ? effectPrefabs.defeatEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (!prefab || !pool)
                return;
            GameObject spawned = pool.Spawn(prefab.name, false, Vector3.zero, false);
            if (!spawned)
                return;
            ParticleSorting particles = spawned.GetComponent<ParticleSorting>();
            if (!particles)
            {
                ObjectPool.DespawnStatic(spawned, false);
                return;
            }
            spawned.transform.position = hitCollider ? hitCollider.bounds.center : GetCenter();
            particles.SetSortingOrder(animation.GetSortingOrder());
            spawned.SetActive(true);
        }

        // A character flashes at every blow: one run serves every flash, started afresh each time. Flash stops
        // the running one before it asks for the next, so the run is never driven twice at once.
        FlashRun flashRun;

        protected virtual IEnumerator FlashSequence(float duration)
        {
            return (flashRun ?? (flashRun = new FlashRun(this))).Restart(duration);
        }

        // Pauses the pulse or the tint and shows the flash; returns the overlay's colour before it.
        Color BeginFlash()
        {
            if (lowHealthPulse != null)
                lowHealthPulse.Pause();
            else if (currentTint != null && currentTint.tween != null)
                currentTint.tween.Pause();
            Color remembered = animation ? animation.overlayColor : Color.clear;
            if (animation)
                animation.SetFlashColor();
            return remembered;
        }

        void EndFlash(Color remembered)
        {
            if (animation)
            {
                if (lowHealthPulse != null)
                {
                    animation.SetOverlayColor(remembered);
                    lowHealthPulse.Play();
                }
                else if (currentTint != null && currentTint.tween != null)
                {
                    animation.SetOverlayColor(remembered);
                    currentTint.tween.Play();
                }
                else
                    animation.RestoreOverlayColor();
            }
            flashSequence = null;
        }

        // A character is hurt at every blow: its reactions run on kept runs, each started from its first step.
        // The next blow asks for its reaction before the running one is stopped, so two runs take turns. A
        // run whose end was not seen (something else stopped the controller's coroutines, say) is never
        // handed out again, as nothing tells whether a record still drives it: a new one takes its place.
        HurtRun hurtRunA, hurtRunB;

        HurtRun TakeHurtRun()
        {
            if (hurtRunA == null || !hurtRunA.IsIdle)
            {
                HurtRun other = hurtRunB;
                hurtRunB = hurtRunA;
                hurtRunA = other != null && other.IsIdle ? other : new HurtRun(this);
            }
            return hurtRunA;
        }

        // The hurt reaction's steps: the clip started at the first step, then one frame each while it plays,
        // then the sequence stopped and its completion run.
        sealed class HurtRun : IEnumerator
        {
            readonly BattleCharacter owner;
            CharacterAnimation playing;
            int step;
            // Handed out and not yet known to be let go by every record that ran it.
            bool busy;
            bool inStep;
            bool stoppedInStep;

            internal HurtRun(BattleCharacter owner) { this.owner = owner; }

            internal bool IsIdle { get { return !busy; } }

            internal HurtRun Restart()
            {
                busy = true;
                step = 0;
                playing = null;
                stoppedInStep = false;
                return this;
            }

            // The character stopped it: no record runs it any more, once its step (if one is under way) ends.
            internal void Stopped()
            {
                if (inStep)
                    stoppedInStep = true;
                else
                    busy = false;
            }

            public object Current { get { return null; } }

            public bool MoveNext()
            {
                inStep = true;
                bool more = Step();
                inStep = false;
                if (!more || stoppedInStep)
                    busy = false;
                return more;
            }

            bool Step()
            {
                if (step == 0)
                {
                    step = 1;
                    playing = owner.BeginHurt();
                }
                else if (step != 1)
                    return false;
                if (playing && playing.IsPlaying)
                    return true;
                step = 2;
                playing = null;
                owner.StopSequence(true);
                return false;
            }

            public void Reset() { throw new NotSupportedException(); }
        }

        // The flash's steps: the flash shown at the first step, the wait, the colour put back at the second.
        sealed class FlashRun : StepRun
        {
            readonly BattleCharacter owner;
            float duration;
            Color remembered;

            internal FlashRun(BattleCharacter owner) { this.owner = owner; }

            // From the top, whatever the last flash left.
            internal FlashRun Restart(float seconds)
            {
                duration = seconds;
                Rewind();
                remembered = Color.clear;
                return this;
            }

            public override bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    step = 1;
                    remembered = owner.BeginFlash();
                    current = SecondsWaits.For(duration);
                    return true;
                case 1:
                    step = 2;
                    current = null;
                    owner.EndFlash(remembered);
                    return false;
                default:
                    return false;
                }
            }
        }
    }
}
