using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The leap of the enemy with a second form, on the leap attacks' timeline: back to its normal set of
    // clips first, a clip of its own, and a landing 20 units lower. enemy is null for a user of another
    // kind, which leaps unchanged.
    public class DeepLeapStrikeAction : LeapStrikeAction
    {
        public const string kDeepLeapClip = "DeepLeap";

        protected FormBC enemy;

        public DeepLeapStrikeAction()
        {
            UseLeapAttackTimeline();
            power = 1.5f;
            landingOffset = new Vector3(0f, -20f, 0f);
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            enemy = user as FormBC;
            base.Begin(user, targets, controller, sourceAction);
        }

        protected override string LeapClip() { return kDeepLeapClip; }

        protected override void BeforeLeap()
        {
            if (enemy)
                enemy.SetForm(false, false);
        }
    }
}
