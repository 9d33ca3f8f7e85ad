using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // The party gathers around its leader, then a visitor appears and hands over a gift; completing it
    // sets milestone 6, every time.
    public class GatherGiftSceneEvent : RoomEvent
    {
        public const int kMilestone = 6;
        public const string kTransferPrefab = "GatherGiftTransfer";

        public CharacterSpawnPoint spawnPoint;
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public AudioClip appearSound;
        public AudioClip giftSound;
        public PartyGatherer gatherer;
        public MovementControls visitor;
        public CharacterAnimationController visitorAnimation;

        public override void Prepare()
        {
            visitor = VisitorStaging.Place(spawnPoint, room, "GatherGiftSceneEvent " + name, out visitorAnimation);
        }

        public override IEnumerator Run()
        {
            if (!gatherer)
                gatherer = GetComponent<PartyGatherer>();
            List<PlayerCharacter> party = controller ? controller.party : new List<PlayerCharacter>();
            SuspendFollowers(party);
            BattleCharacter leader = party.Count > 0 && party[0] ? party[0].GetCombatant() : null;
            if (leader && leader.facingSource)
                leader.facingSource.SetFacing((Direction)4);
            if (gatherer && controller)
                yield return StartCoroutine(gatherer.GatherAround(controller.partyCombatants));
            if (visitor)
            {
                yield return StartCoroutine(VisitorStaging.Appear(this, visitor, visitorAnimation, appearSound, sceneBefore));
                yield return StartCoroutine(GiftStaging.Give(this, visitor, visitorAnimation, giftSound, kTransferPrefab));
            }
            if (sceneAfter != null)
                yield return StartCoroutine(ConversationPlayer.Play(sceneAfter));
            ResumeFollowers(party, false);
        }

        public override void Complete()
        {
            base.Complete();
            GameProgress.GetInstance().SetMilestone(kMilestone, true);
        }

        public override void Detach()
        {
            base.Detach();
            VisitorStaging.RemoveSpawnPoint(spawnPoint);
        }
    }
}
