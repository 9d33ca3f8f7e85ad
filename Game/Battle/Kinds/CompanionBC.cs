using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The companion of a multi-part enemy: the first part of a two-part boss. It rises into the room with
    // its entrance clip, strikes its summon pose when its partner calls a minion, and keeps the minions it
    // registered, each holding the first free destination of its list until it is defeated.
    public class CompanionBC : BattleCharacter
    {
        public const string kRiseClip = "Appear";
        public const string kSummonClip = "Summon";
        public const string kMinionPrefab = "CompanionMinion";

        public List<Transform> minionSlots = new List<Transform>();
        public List<BattleCharacter> minions = new List<BattleCharacter>();
        public Dictionary<Transform, BattleCharacter> slotTable = new Dictionary<Transform, BattleCharacter>();

        // The entrance: switched on, the entrance clip plays to its end, then the idle.
        public void StartSequence()
        {
            gameObject.SetActive(true);
            StartPoseSequence(kRiseClip);
        }

        public void StartSummonPose() { StartPoseSequence(kSummonClip); }

        public void RegisterMinion(BattleCharacter minion) { MinionSlots.Add(minionSlots, minions, slotTable, minion, OnMinionDefeated); }
        public void OnMinionDefeated(BattleCharacter minion) { MinionSlots.Release(minions, slotTable, minion, OnMinionDefeated); }
        // Where a registered minion goes; null when every destination was held at its registration.
        public Transform GetMinionDestination(BattleCharacter minion) { return MinionSlots.SlotOf(slotTable, minion); }
        public List<BattleCharacter> GetMinions() { return minions; }

        // Minions of an earlier battle are not this battle's.
        public override void ResetForBattle()
        {
            base.ResetForBattle();
            foreach (BattleCharacter minion in new List<BattleCharacter>(minions))
                OnMinionDefeated(minion);
        }
    }
}
