using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // Runs one chosen action: its prefab's instance from the pool, Begin, the user's ActionStarting, the
    // sequence of Perform on the controller, then Finish, the instance back to the pool and, unless the
    // battle is over, the user's ActionEnded. A sequence that throws is logged and still finished, so no
    // wait for the running actions is left hanging. Enemy moves run without the user's two events.
    public static class ActionRunner
    {
        // False when the action could not start (logged); the caller goes on with the battle.
        public static bool TryBegin(BattleController controller, BattleCharacter user, List<BattleCharacter> targets,
                                    IAction chosen, out BattleAction action, bool raiseEvents = true)
        {
            action = null;
            NorvoEngine.Object prefab = chosen != null ? chosen.ActionPrefab : null;
            string prefabName = ObjectPool.PrefabNameOf(prefab);
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool && prefabName != null ? pool.Spawn(prefabName, false, Vector3.zero, true) : null;
            action = spawned ? spawned.GetComponent<BattleAction>() : null;
            if (!action)
            {
                Debug.LogError("BattleController: the action " + (chosen != null ? chosen.ActionName : "(none)") +
                               " has no prefab with a BattleAction (" + (prefabName ?? "no prefab") + ")");
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                return false;
            }
            action.Begin(user, targets, controller, chosen);
            if (raiseEvents)
                user.RaiseActionStarting(chosen);
            return true;
        }

        public static IEnumerator Play(BattleController controller, BattleAction action, IAction chosen,
                                       bool raiseEvents = true)
        {
            BattleCharacter user = action.GetUser();
            yield return controller.StartCoroutine(Guarded(action.Perform(), action));
            action.Finish();
            ObjectPool.DespawnStatic(action.gameObject, false);
            if (raiseEvents && !controller.BattleOver && user)
                user.RaiseActionEnded(chosen);
        }

        // Steps the sequence itself so an exception ends it instead of leaving it unfinished.
        static IEnumerator Guarded(IEnumerator sequence, BattleAction action)
        {
            while (true)
            {
                object current;
                try
                {
                    if (sequence == null || !sequence.MoveNext())
                        yield break;
                    current = sequence.Current;
                }
                catch (Exception e)
                {
                    Debug.LogError("BattleController: the action " + action.name + " failed: " + e.Message);
                    Debug.LogException(e);
                    yield break;
                }
                yield return current;
            }
        }
    }
}
