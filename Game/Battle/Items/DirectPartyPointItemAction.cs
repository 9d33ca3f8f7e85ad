using System.Collections;

namespace Battle
{
    // Adds party points at once, without the use sequence; nothing in the world.
    public class DirectPartyPointItemAction : ItemAction
    {
        public int points = 1;

        public override IEnumerator Perform() { return Run(controller ? Add() : null, false); }

        IEnumerator Add()
        {
            controller.AddPartyPoints(points);
            yield break;
        }
    }
}
