using System;
using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Gives the first target a status effect, named by its class, for a number of turns (-1 permanent).
    public class StatusItemAction : ItemAction
    {
        public string effectClassName = "";
        public string iconName = "";
        public int turns = -1;

        public override IEnumerator Perform() { return Run(controller ? Give() : null); }

        IEnumerator Give()
        {
            BattleCharacter target = FirstTarget();
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            Type effect = typeof(StatusEffect).Assembly.GetType("Battle." + effectClassName, false);
            if (effect == null || !typeof(StatusEffect).IsAssignableFrom(effect))
                Debug.LogError("StatusItemAction " + name + ": no status effect named " + effectClassName);
            else if (target)
                target.AddStatusEffect(effect, turns, iconName);
        }
    }
}
