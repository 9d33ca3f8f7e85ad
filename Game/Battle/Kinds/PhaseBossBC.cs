using System.Collections.Generic;

namespace Battle
{
    // The final enemy: it fights in phases 1 to 6 and keeps two lists of members, its first and its second.
    public class PhaseBossBC : BattleCharacter
    {
        public int phase = 1;
        public List<BattleCharacter> firstMembers = new List<BattleCharacter>();
        public List<BattleCharacter> secondMembers = new List<BattleCharacter>();
    }
}
