using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // A boss part charges: its charging clip and effect, until the charge has ended.
    public class LayeredChargeAction : BattleAction
    {
        public AudioClip swingSound;
        protected LayeredBC part;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            part = user as LayeredBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(part, "of the boss-part kind"))
                yield break;
            PlaySound(swingSound);
            part.StartCharge();
            yield return WaitForUser();
        }
    }
}
