using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace World
{
    // A visitor appears at its spawn point, speaks, turns and walks away; a second scene follows.
    public class VisitorSceneEvent : RoomEvent
    {
        public const float kWalkAwayDistance = 300f; // world units

        public CharacterSpawnPoint spawnPoint;
        public Conversation sceneBefore;
        public Conversation sceneAfter;
        public AudioClip appearSound;
        public MovementControls visitor;
        public CharacterAnimationController visitorAnimation;

        public override void Prepare()
        {
            visitor = VisitorStaging.Place(spawnPoint, room, "VisitorSceneEvent " + name, out visitorAnimation);
        }

        public override IEnumerator Run()
        {
            if (!visitor)
                yield break;
            yield return StartCoroutine(VisitorStaging.Appear(this, visitor, visitorAnimation, appearSound, sceneBefore));
            if (visitor.facing)
                visitor.facing.TurnAround();
            yield return StartCoroutine(visitor.StepForward(kWalkAwayDistance));
            ObjectPool.DespawnStatic(visitor.gameObject, false);
            if (sceneAfter != null)
                yield return StartCoroutine(ConversationPlayer.Play(sceneAfter));
        }

        public override void Detach()
        {
            base.Detach();
            VisitorStaging.RemoveSpawnPoint(spawnPoint);
        }
    }
}
