using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // A stance enemy that calls members into its group, up to its group limit. A called member joins the
    // group when it reaches the battle and leaves it when it falls, so the summoner calls again only for
    // a place that has come free; each member stands at the first free group slot.
    public class SummonerBC : StanceBC
    {
        public const string kSummonClip = "Summon";

        public List<BattleCharacter> groupMembers = new List<BattleCharacter>();
        public int groupLimit = 2;
        public List<Transform> groupSlots = new List<Transform>(); // where called members stand, in order
        public string memberPrefab;                                // the pool name of the member it calls
        readonly Dictionary<Transform, BattleCharacter> slotTable = new Dictionary<Transform, BattleCharacter>();

        public override void ResetForBattle()
        {
            base.ResetForBattle();
            MinionSlots.Clear(groupMembers, slotTable, OnGroupMemberDefeated);
        }

        public void AddGroupMember(BattleCharacter member)
        {
            MinionSlots.Add(groupSlots, groupMembers, slotTable, member, OnGroupMemberDefeated);
        }

        public void OnGroupMemberDefeated(BattleCharacter member)
        {
            MinionSlots.Release(groupMembers, slotTable, member, OnGroupMemberDefeated);
        }

        public Transform GetGroupSlot(BattleCharacter member) { return MinionSlots.SlotOf(slotTable, member); }

        // The pose of its summon; without the clip it keeps what it plays.
        public void StartSummonPose()
        {
            if (animation && animation.HasClip(kSummonClip))
                animation.Play(kSummonClip, false, true, false);
        }
    }
}
