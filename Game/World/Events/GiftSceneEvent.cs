using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // A visitor appears and hands the party leader a gift; completing it sets milestone 7, every time.
    public class GiftSceneEvent : RoomEvent
    {
        public const int kMilestone = 7;
        public const string kTransferPrefab = "GiftTransfer";

        public CharacterSpawnPoint spawnPoint;
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public AudioClip appearSound;
        public AudioClip giftSound;
        public MovementControls visitor;
        public CharacterAnimationController visitorAnimation;

        public override void Prepare()
        {
            visitor = VisitorStaging.Place(spawnPoint, room, "GiftSceneEvent " + name, out visitorAnimation);
        }

        public override IEnumerator Run()
        {
            if (!visitor)
                yield break;
            yield return StartCoroutine(VisitorStaging.Appear(this, visitor, visitorAnimation, appearSound, sceneBefore));
            yield return StartCoroutine(GiftStaging.Give(this, visitor, visitorAnimation, giftSound, kTransferPrefab));
            if (sceneAfter != null)
                yield return StartCoroutine(ConversationPlayer.Play(sceneAfter));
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
