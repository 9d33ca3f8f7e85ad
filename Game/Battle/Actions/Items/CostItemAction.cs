using System.Collections;

namespace Battle
{
    // Changes every ability's cost until the battle flow resets it; modifier 0 makes them all free.
    public class CostItemAction : ItemAction
    {
        public int modifier;

        public override IEnumerator Perform() { return Run(controller ? Apply() : null); }

        public int ModifierFor(BattleController battle)
        {
            return modifier != 0 ? modifier : -battle.MaxPartyPoints;
        }

        IEnumerator Apply()
        {
            if (icon)
                icon.gameObject.SetActive(false);
            controller.SetAbilityCostModifier(ModifierFor(controller));
            yield break;
        }
    }
}
