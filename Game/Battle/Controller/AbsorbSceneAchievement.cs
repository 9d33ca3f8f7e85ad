using System.Collections;
using System.Collections.Generic;
using Flow;
using Persistence.Social;

namespace Battle
{
    // The absorption of the summoning boss, which also unlocks an achievement when every counter of the
    // battle's per-member knock-out table is at least 1 (an empty table unlocks it).
    public class AbsorbSceneAchievement : AbsorbScene
    {
        public const string kAchievement = "norvo.everyone_fell";

        protected override System.Type BossClass() { return typeof(SummonerBC); }

        public override float AbsorbTimeout() { return 5.0f; }

        public static bool EveryCountReached(Dictionary<Character, int> counts)
        {
            foreach (KeyValuePair<Character, int> entry in counts)
                if (entry.Value < 1)
                    return false;
            return true;
        }

        protected override IEnumerator AfterAbsorption(BattleController controller)
        {
            if (EveryCountReached(controller.KnockOutCounts))
                SocialSystem.UnlockAchievement(kAchievement);
            yield break;
        }
    }
}
