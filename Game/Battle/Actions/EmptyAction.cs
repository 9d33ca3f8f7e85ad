using System.Collections;

namespace Battle
{
    // An action that does nothing: its sequence ends at once.
    public class EmptyAction : BattleAction
    {
        public override IEnumerator Perform() { yield break; }

        protected override void OnFinish() {}
    }
}
