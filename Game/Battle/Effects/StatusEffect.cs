using System;
using NorvoEngine;

namespace Battle
{
    // The base of every status effect: a component on its host's object, added only by
    // BattleCharacter.AddStatusEffect, which calls Apply at once. It counts down when its host's side
    // starts a turn (-1 turns: permanent) and ends at 0, when removed, when the battle finishes or when
    // its kind decides. Once ended, host is null and every later call does nothing.
    public class StatusEffect : MonoBehaviour
    {
        public const string kTurnsLogText = "Status effect turns: ";

        public BattleCharacter host;
        public BattleController controller;
        public string iconName = "";
        public event Action<StatusEffect> Ended;
        public event Action<StatusEffect> Applied;
        public event Action<int> TurnsChanged;
        public int remainingTurns = -1;
        bool quitting;
        public bool ticksWhilePaused; // counts down even while the host's effects are paused

        public virtual int MaxStacks() { return 1; }
        public virtual bool IsStackable() { return false; }
        public virtual bool IsNegative() { return true; }
        protected virtual void OnRemoved() {}
        protected virtual void OnBattleFinished() {}
        protected virtual void OnTurnEnded() {}
        protected virtual void OnTurn() {}

        public virtual void Apply(int turns, string iconName)
        {
            remainingTurns = turns;
            RaiseTurnsChanged();
            this.iconName = iconName ?? "";
            RaiseApplied();
        }

        protected virtual void Awake()
        {
            host = GetComponent<BattleCharacter>();
            controller = BattleController.Instance;
            if (!controller)
                return;
            controller.BattleFinished += HandleBattleFinished;
            if (host && host.IsEnemy())
            {
                controller.EnemyTurnStarted += TickTurn;
                controller.EnemyTurnEnded += HandleTurnEnded;
            }
            else
            {
                controller.PartyTurnStarted += TickTurn;
                controller.PartyTurnEnded += HandleTurnEnded;
            }
        }

        public void SetTurns(int turns)
        {
            remainingTurns = turns;
            RaiseTurnsChanged();
        }

        public void Remove() { End(); }

        public int GetTurns() { return remainingTurns; }
        public string GetIconName() { return iconName; }

        protected void RaiseApplied()
        {
            Action<StatusEffect> handlers = Applied;
            if (handlers != null)
                handlers(this);
        }

        protected void RaiseTurnsChanged()
        {
            Debug.Log(kTurnsLogText + remainingTurns);
            Action<int> handlers = TurnsChanged;
            if (handlers != null)
                handlers(remainingTurns);
        }

        void TickTurn()
        {
            if (!host)
                return;
            if (!ticksWhilePaused && host.combatFlags.effectsPaused)
                return;
            OnTurn();
            if (remainingTurns == -1 || !host)
                return;
            remainingTurns -= 1;
            // At or below 0: an effect applied with 0 turns ends at its first tick instead of turning
            // permanent on the way to -1.
            if (remainingTurns <= 0)
                End();
        }

        void HandleTurnEnded()
        {
            if (host)
                OnTurnEnded();
        }

        void HandleBattleFinished()
        {
            if (!host)
                return;
            OnBattleFinished();
            End();
        }

        void Unsubscribe()
        {
            if (!controller)
                return;
            controller.BattleFinished -= HandleBattleFinished;
            controller.EnemyTurnStarted -= TickTurn;
            controller.PartyTurnStarted -= TickTurn;
            controller.EnemyTurnEnded -= HandleTurnEnded;
            controller.PartyTurnEnded -= HandleTurnEnded;
        }

        void End()
        {
            if (!host)
                return;
            Unsubscribe();
            OnRemoved();
            Action<StatusEffect> handlers = Ended;
            if (handlers != null)
                handlers(this);
            host = null;
            Destroy(this);
        }

        void OnDestroy()
        {
            if (quitting)
                return;
            Unsubscribe();
            controller = null;
            host = null;
            Ended = null;
            Applied = null;
        }

        void OnApplicationQuit() { quitting = true; }
    }
}
