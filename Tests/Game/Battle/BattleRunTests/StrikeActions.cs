using System;
using System.Collections;
using Battle;

namespace NorvoTests
{
    // Waits two frames, then strikes its first target for 5.
    public class StrikeAction : TestAction
    {
        public override IEnumerator Perform()
        {
            yield return null;
            yield return null;
            GetTargets()[0].TakeDamage(new DamageResult(5, false), false);
        }
    }

    // Fails in the middle of its sequence.
    public class ThrowingAction : TestAction
    {
        public override IEnumerator Perform()
        {
            yield return null;
            throw new InvalidOperationException("the move broke");
        }
    }
}
