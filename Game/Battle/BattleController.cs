using System;
using NorvoEngine;

namespace Battle
{
    // The behaviour that runs battles. For now the part the combatants use: the instance their sequences
    // run on, and the turn and battle-end events their status effects follow.
    public class BattleController : MonoBehaviour
    {
        static BattleController instance;

        public event Action PartyTurnStarted;
        public event Action EnemyTurnStarted;
        public event Action PartyTurnEnded;
        public event Action EnemyTurnEnded;
        public event Action BattleFinished;

        // Set when a controller wakes; nothing clears it, a destroyed one compares equal to null.
        public static BattleController Instance { get { return instance; } }
        public static BattleController GetInstance() { return instance; }

        void Awake() { instance = this; }

        public void RaisePartyTurnStarted() { Raise(PartyTurnStarted); }
        public void RaiseEnemyTurnStarted() { Raise(EnemyTurnStarted); }
        public void RaisePartyTurnEnded() { Raise(PartyTurnEnded); }
        public void RaiseEnemyTurnEnded() { Raise(EnemyTurnEnded); }
        public void RaiseBattleFinished() { Raise(BattleFinished); }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}
