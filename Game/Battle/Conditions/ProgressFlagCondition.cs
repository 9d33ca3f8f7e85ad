using World;

namespace Battle
{
    // Won once the current staged boss event has cleared its stage; read at each check.
    public class ProgressFlagCondition : VictoryCondition
    {
        public override bool IsMet()
        {
            StagedBossEvent current = StagedBossEvent.Instance;
            return current && current.stageCleared;
        }
    }
}
