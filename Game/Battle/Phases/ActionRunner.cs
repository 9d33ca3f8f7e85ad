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

        // The play's steps: the phases step them inside their own routine (each of its waits a wait of that
        // routine), so a move starts one routine of its own, the sequence's.
        public static IEnumerator Play(BattleController controller, BattleAction action, IAction chosen,
                                       bool raiseEvents = true)
        {
            if (action.playRun == null || action.playRun.busy)
                action.playRun = new PlayRun();
            return action.playRun.Restart(controller, action, chosen, raiseEvents);
        }

        // Steps the sequence itself so an exception ends it instead of leaving it unfinished.
        static IEnumerator Guarded(IEnumerator sequence, BattleAction action)
        {
            if (action.guardedRun == null || action.guardedRun.busy)
                action.guardedRun = new GuardedRun();
            return action.guardedRun.Restart(sequence, action);
        }

        // A pooled action is played again and again: each play runs on the action's kept run, started from
        // its first step. A run stays busy from its start until its last step has returned, so one that an
        // ending play's event starts again, or that a stopped record left unfinished, is never handed out
        // twice: a new run takes its place.
        internal sealed class PlayRun : StepRun
        {
            BattleController controller;
            BattleAction action;
            IAction chosen;
            bool raiseEvents;
            BattleCharacter user;

            internal PlayRun Restart(BattleController controller, BattleAction action, IAction chosen, bool raiseEvents)
            {
                this.controller = controller;
                this.action = action;
                this.chosen = chosen;
                this.raiseEvents = raiseEvents;
                user = null;
                RewindBusy();
                return this;
            }

            // The action's sequence as a coroutine of its own, waited for; then the action finished, back in
            // the pool, and the user's ActionEnded unless the battle is over.
            public override bool MoveNext()
            {
                if (step == 0)
                {
                    step = 1;
                    user = action.GetUser();
                    current = controller.StartCoroutine(Guarded(action.Perform(), action));
                    return true;
                }
                if (step != 1)
                    return false;
                step = 2;
                current = null;
                BattleController playedOn = controller;
                BattleAction played = action;
                IAction playedChoice = chosen;
                BattleCharacter playedBy = user;
                bool events = raiseEvents;
                controller = null;
                action = null;
                chosen = null;
                user = null;
                played.Finish();
                ObjectPool.DespawnStatic(played.gameObject, false);
                if (events && !playedOn.BattleOver && playedBy)
                    playedBy.RaiseActionEnded(playedChoice);
                busy = false;
                return false;
            }
        }

        internal sealed class GuardedRun : IEnumerator
        {
            internal bool busy;
            IEnumerator sequence;
            BattleAction action;
            object current;

            internal GuardedRun Restart(IEnumerator sequence, BattleAction action)
            {
                busy = true;
                this.sequence = sequence;
                this.action = action;
                current = null;
                return this;
            }

            public object Current { get { return current; } }

            public bool MoveNext()
            {
                if (!busy)
                    return false;
                try
                {
                    if (sequence != null && sequence.MoveNext())
                    {
                        current = sequence.Current;
                        return true;
                    }
                }
                catch (Exception e)
                {
                    Debug.LogError("BattleController: the action " + action.name + " failed: " + e.Message);
                    Debug.LogException(e);
                }
                sequence = null;
                action = null;
                current = null;
                busy = false;
                return false;
            }

            public void Reset() { throw new NotSupportedException(); }
        }
    }
}
