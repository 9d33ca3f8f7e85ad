using System.Collections.Generic;

namespace Battle
{
    // A stance enemy that calls members into its group, up to its group limit.
    public class SummonerBC : StanceBC
    {
        public List<BattleCharacter> groupMembers = new List<BattleCharacter>();
        public int groupLimit = 2;
    }
}
