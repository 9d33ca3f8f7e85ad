using System;
using System.Collections;
using Battle;

namespace NorvoTests
{
    // An action whose hooks count their calls and whose sequence the test gives.
    public class TestAction : BattleAction
    {
        public int earlyTaps, lateTaps, tapHits, resolved, finished;
        public Func<TestAction, IEnumerator> sequence;

        protected override void Init()
        {
            base.Init();
            TapResolved += () => ++resolved;
        }

        protected override void OnEarlyTap()
        {
            base.OnEarlyTap();
            ++earlyTaps;
        }

        protected override void OnLateTap()
        {
            base.OnLateTap();
            ++lateTaps;
        }

        protected override void OnTapHit()
        {
            base.OnTapHit();
            ++tapHits;
        }

        protected override void OnFinish() { ++finished; }

        public override IEnumerator Perform() { return sequence != null ? sequence(this) : base.Perform(); }

        public void SetTapHit(bool hit) { tapHit = hit; }
    }
}
