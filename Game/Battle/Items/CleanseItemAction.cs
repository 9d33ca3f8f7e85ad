using System.Collections;

namespace Battle
{
    // Takes the harmful status effects off every target, in battle and in the world.
    public class CleanseItemAction : ItemAction
    {
        public override IEnumerator Perform() { return Run(Cleanse()); }

        IEnumerator Cleanse()
        {
            if (targets != null)
                foreach (BattleCharacter target in targets)
                    if (target)
                        target.RemoveStatusEffects(true);
            yield break;
        }
    }
}
