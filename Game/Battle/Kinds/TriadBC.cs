using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A boss whose body carries three LayeredBC parts that play with it, and which summons minions into
    // fixed slots. Its defeat defeats every living part and hands the whole group back to the pool.
    public class TriadBC : BattleCharacter
    {
        static readonly Vector3 kHitFacingRight = new Vector3(0f, 270f, 0f);
        static readonly Vector3 kHitFacingLeft = new Vector3(0f, 90f, 0f);

        public LayeredBC partA, partB, partC;
        public List<Transform> minionSlots = new List<Transform>();
        public List<BattleCharacter> minions = new List<BattleCharacter>();
        public Dictionary<Transform, BattleCharacter> slotTable = new Dictionary<Transform, BattleCharacter>();

        // The three parts, always in this order.
        public LayeredBC[] GetParts() { return new[] {partA, partB, partC}; }

        // What the pool gave out for a combatant: for a boss's body its group (the body's parent), for one
        // of its parts nothing (the part goes with its body's group), else the combatant's own object.
        public static GameObject PooledObjectOf(BattleCharacter combatant)
        {
            if (!combatant)
                return null;
            var part = combatant as LayeredBC;
            if (part && part.owner is TriadBC)
                return null;
            Transform group = combatant is TriadBC ? combatant.transform.parent : null;
            return group ? group.gameObject : combatant.gameObject;
        }

        static bool IsLiving(LayeredBC part) { return part && part.stats && part.stats.values.currentHP != 0; }

        public void AddMinion(BattleCharacter minion) { MinionSlots.Add(minionSlots, minions, slotTable, minion, OnMinionDefeated); }
        public void OnMinionDefeated(BattleCharacter minion) { MinionSlots.Release(minions, slotTable, minion, OnMinionDefeated); }
        public Transform GetMinionSlot(BattleCharacter minion) { return MinionSlots.SlotOf(slotTable, minion); }
        public int GetMinionCount() { return minions.Count; }
        public List<BattleCharacter> GetMinions() { return minions; }

        public void PlayOnParts(string clip)
        {
            foreach (LayeredBC part in GetParts())
            {
                if (!IsLiving(part))
                    continue;
                if (part.overlay && part.overlay.HasClip(clip))
                    part.overlay.Play(clip, true, true, false);
                if (part.animation && part.animation.HasClip(clip))
                    part.animation.Play(clip, true, true, false);
            }
        }

        public int CountLivingParts()
        {
            int living = 0;
            foreach (LayeredBC part in GetParts())
                if (IsLiving(part))
                    ++living;
            return living;
        }

        public void StartBodyMove() { StartKindSequence(BodyMoveSequence(), null); }
        public void StartPartsMove() { StartKindSequence(PartsMoveSequence(), null); }

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            foreach (LayeredBC part in GetParts())
            {
                if (!part)
                    continue;
                part.ResetForBattle();
                part.gameObject.SetActive(true);
            }
            MinionSlots.Clear(minions, slotTable, OnMinionDefeated);
        }

        public override void RefreshIdle()
        {
            base.RefreshIdle();
            foreach (LayeredBC part in GetParts())
                if (part)
                    part.RefreshIdle();
        }

        protected override IEnumerator IdleSequence(bool restart)
        {
            if (animation)
                animation.PlayDefault(restart);
            foreach (LayeredBC part in GetParts())
            {
                if (!part)
                    continue;
                if (part.overlay)
                    part.overlay.PlayDefault(restart);
                if (part.animation)
                    part.animation.PlayDefault(restart);
            }
            StopSequence(true);
            yield break;
        }

        void PlayOwn(string clip, bool restart)
        {
            if (animation && animation.HasClip(clip))
                animation.Play(clip, restart, true, false);
        }

        protected override IEnumerator HurtSequence()
        {
            PlayOwn(KindClips.StandardHurt, true);
            PlayOnParts(KindClips.kPartSyncedHurt);
            GameObject prefab = effectPrefabs != null ? effectPrefabs.hitEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (prefab && pool)
            {
                GameObject hit = pool.Spawn(prefab.name, false, hitCollider ? hitCollider.bounds.center : GetCenter(), true);
                bool right = facingSource && facingSource.direction == Flow.Direction.Right;
                if (hit)
                    hit.transform.localRotation = Quaternion.Euler(right ? kHitFacingRight : kHitFacingLeft);
            }
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        IEnumerator BodyMoveSequence()
        {
            PlayOwn(KindClips.kBodyMove, false);
            PlayOnParts(KindClips.kBodyMove);
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        IEnumerator PartsMoveSequence()
        {
            PlayOwn(KindClips.kPartsMove, false);
            foreach (LayeredBC part in GetParts())
                if (part)
                    part.StartMoveA();
            for (IEnumerator w = WaitWhilePlaying(animation); w.MoveNext();)
                yield return w.Current;
            StopSequence(true);
        }

        // Drawn off the stage by a victory scene, the body takes its whole group back to the pool with it, as
        // its defeat does.
        protected override void OnExitEnded()
        {
            ReturnGroup();
            Remove();
        }

        void ReturnGroup()
        {
            ResetForBattle();
            Transform group = transform.parent;
            if (group)
                ObjectPool.DespawnStatic(group.gameObject, false);
        }

        protected override IEnumerator DefeatSequence()
        {
            if (animation)
                animation.SetRepeat(false);
            PlayOwn(KindClips.StandardDefeat, false);
            PlayOnParts(KindClips.kPartsBodyDefeat);
            PlayRandomSound(sounds.defeatSounds);
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            KillPulses(false);
            float length = active ? active.Duration : 0f;
            LayeredBC.FadeToWhite(animation, length);
            foreach (LayeredBC part in GetParts())
            {
                if (!IsLiving(part))
                    continue;
                part.Defeat();
                LayeredBC.FadeToWhite(part.animation, length);
                LayeredBC.FadeToWhite(part.overlay, length);
            }
            while (active && active.IsPlaying)
                yield return null;
            ReturnGroup();
            StopSequence(true);
        }
    }
}
