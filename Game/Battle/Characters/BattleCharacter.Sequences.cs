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

        void Play(IEnumerator sequence, Action completion)
        {
            StopSequence(true);
            BattleController runner = Runner("a sequence");
            if (!runner)
                return;
            runningSequence = sequence;
            sequenceCompletion = completion;
            runner.StartCoroutine(sequence);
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
                runner.StopCoroutine(stopped);
            if (complete && completion != null)
                completion();
        }

        public bool IsSequenceRunning() { return runningSequence != null; }

        // Waits while the sequence running when it started is still the registered one.
        public IEnumerator WaitForSequence()
        {
            IEnumerator awaited = runningSequence;
            while (runningSequence != null && runningSequence == awaited)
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

        protected virtual IEnumerator HurtSequence()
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
            if (HasClip(clip))
            {
                animation.Play(clip, true, true, false);
                for (CharacterAnimation active = animation.GetActiveAnimation(); active && active.IsPlaying;)
                    yield return null;
            }
            StopSequence(true);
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

        // The flash's steps: the flash shown at the first step, the wait, the colour put back at the second.
        sealed class FlashRun : IEnumerator
        {
            readonly BattleCharacter owner;
            float duration;
            Color remembered;
            int step;
            object current;

            internal FlashRun(BattleCharacter owner) { this.owner = owner; }

            // From the top, whatever the last flash left.
            internal FlashRun Restart(float seconds)
            {
                duration = seconds;
                step = 0;
                current = null;
                remembered = Color.clear;
                return this;
            }

            public object Current { get { return current; } }

            public bool MoveNext()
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

            public void Reset() { throw new NotSupportedException(); }
        }
    }
}
