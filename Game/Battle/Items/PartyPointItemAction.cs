using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Adds party points in battle; nothing in the world.
    public class PartyPointItemAction : ItemAction
    {
        public int points = 2;

        public override IEnumerator Perform() { return Run(controller ? Add() : null); }

        IEnumerator Add()
        {
            if (icon)
                icon.gameObject.SetActive(false);
            controller.AddPartyPoints(points);
            yield return new WaitForSeconds(1f);
        }
    }
}
