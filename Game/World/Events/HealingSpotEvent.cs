using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using Persistence;

namespace World
{
    // The party walks to a healing spot (an authored target with its own animator), the spot plays its
    // heal state and the members after the leader are healed to full. The leader is never healed here.
    public class HealingSpotEvent : RoomEvent
    {
        public const string kHealState = "Heal";
        public const string kCheerClip = "Cheer";
        public const string kHealedClip = "Healed";
        const float kBelowTarget = -40f; // the party gathers this far below the spot
        const float kPauseSeconds = 1.0f;

        public GameObject healTarget;
        public AudioClip healSound;
        public BattleCharacter leaderCharacter;
        public List<PlayerCharacter> party;

        public override void Prepare()
        {
            leaderCharacter = RewardEvent.FindLeader();
            party = controller ? controller.party : null;
        }

        public override IEnumerator Run()
        {
            if (!healTarget)
            {
                Debug.LogError("HealingSpotEvent " + name + ": no heal target");
                yield break;
            }
            Vector3 spot = healTarget.transform.position + new Vector3(0f, kBelowTarget, 0f);
            var group = new CoroutineGroup();
            MovementControls leaderWalk = leaderCharacter ? leaderCharacter.movement : null;
            if (leaderWalk)
            {
                leaderWalk.StopMovement();
                group.AddAndStart(leaderWalk.MoveTo(spot), true, this);
            }
            int n = party != null ? party.Count : 0;
            SuspendFollowers(party);
            for (int i = 1; i < n; i++)
            {
                BattleCharacter member = Member(i);
                if (member && member.movement && i - 1 < PartyGatherer.PartyFormation.Count)
                    group.AddAndStart(member.movement.MoveTo(spot + PartyGatherer.PartyFormation[i - 1]), true, this);
            }
            IEnumerator gathered = group.WaitAll();
            while (gathered.MoveNext())
                yield return gathered.Current;
            Animator spotAnimator = healTarget.GetComponent<Animator>();
            if (spotAnimator)
                spotAnimator.Play(kHealState);
            PlayEffect(healSound);
            yield return new WaitForSeconds(kPauseSeconds);
            PlayClip(leaderCharacter, kCheerClip);
            for (int i = 1; i < n; i++)
            {
                BattleCharacter member = Member(i);
                if (!member)
                    continue;
                member.Heal(-1);
                PlayClip(member, kHealedClip);
            }
            yield return new WaitForSeconds(kPauseSeconds);
            if (spotAnimator)
                spotAnimator.enabled = false;
            ResumeFollowers(party, false);
        }

        public override void Complete()
        {
            leaderCharacter = null;
            party = null;
            base.Complete();
        }

        BattleCharacter Member(int i) { return party[i] ? party[i].GetCombatant() : null; }

        static void PlayClip(BattleCharacter character, string clip)
        {
            if (character && character.animation && character.animation.HasClip(clip))
                character.animation.Play(clip, false, false, false);
        }
    }
}
