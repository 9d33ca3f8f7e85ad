using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Gives the main target a status effect, named by its class, for a number of turns (-1 permanent).
    public class StatusItemAction : ItemAction
    {
        public string statusTypeName = "";
        public string statusText = "";
        public BattleCharacter mainTarget;
        public int statusTurns = -1;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction action)
        {
            base.Begin(user, targets, controller, action);
            mainTarget = FirstTarget();
        }

        public override IEnumerator Perform() { return Run(controller ? Give() : null); }

        IEnumerator Give()
        {
            IEnumerator flight = IconFlight(mainTarget);
            while (flight.MoveNext())
                yield return flight.Current;
            Type effect = typeof(StatusEffect).Assembly.GetType("Battle." + statusTypeName, false);
            if (effect == null || !typeof(StatusEffect).IsAssignableFrom(effect))
                Debug.LogError("StatusItemAction " + name + ": no status effect named " + statusTypeName);
            else if (mainTarget)
                mainTarget.AddStatusEffect(effect, statusTurns, statusText);
        }
    }
}
