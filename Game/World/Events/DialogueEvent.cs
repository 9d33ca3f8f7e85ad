using System.Collections;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A conversation played on a runner of its own, spawned from the pool on each arrival while the
    // event is not done and given back when it completes.
    public class DialogueEvent : RoomEvent
    {
        public const string kNoSceneError = "DialogueEvent: no scene to play";

        public Conversation scene;
        public ConversationPlayer runner;

        public override void Prepare()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(ConversationPlayer.kPrefabName, false, Vector3.zero, false) : null;
            runner = spawned ? spawned.GetComponent<ConversationPlayer>() : null;
            ScreenLayers layers = ScreenLayers.Instance;
            if (runner && layers && layers.anchor1)
            {
                runner.transform.parent = layers.anchor1;
                runner.transform.localPosition = Vector3.zero;
            }
        }

        public override IEnumerator Run()
        {
            if (scene == null)
            {
                Debug.LogError(kNoSceneError + " (" + name + ")");
                yield break;
            }
            if (!runner)
            {
                Debug.LogError("DialogueEvent " + name + ": the object pool has no \"" + ConversationPlayer.kPrefabName + "\"");
                yield break;
            }
            runner.gameObject.SetActive(true);
            yield return StartCoroutine(runner.Run(scene));
        }

        public override void Complete()
        {
            base.Complete();
            if (runner)
                ObjectPool.DespawnStatic(runner.gameObject, false);
            runner = null;
        }
    }
}
