using System.Collections.Generic;

namespace Battle
{
    // An enemy's decision object: which action it takes with its move number k (from 1) of this turn,
    // against which of the given party characters. A choice without an action passes the move.
    public interface IEnemyBrain
    {
        EnemyChoice Choose(List<BattleCharacter> party, BattleController controller, int move);
    }
}
