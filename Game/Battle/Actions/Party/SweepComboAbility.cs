using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The chained strike on every target: the user dashes forward and each blow strikes all targets in
    // order, then one window opens. The lines stand at the targets' mean centre. No camera zoom.
    public class SweepComboAbility : ComboStrikeAbility
    {
        public float dashDistance = 10f;

        public override IEnumerator Perform()
        {
            if (!CheckChain())
                yield break;
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.DashInDirection(
                    user.facingSource ? user.facingSource.direction : Direction.Right, dashDistance, true));
            IEnumerator chain = Chain();
            while (chain.MoveNext())
                yield return chain.Current;
            yield return RunTo(homePosition, false);
            ReturnToIdle();
        }

        protected override BattleCharacter StarTarget() { return targets[0]; }

        protected override void Blow()
        {
            Shake();
            if (finishing)
                Flash();
            float power = BlowPower();
            foreach (BattleCharacter struck in targets.ToArray())
                if (struck)
                    Attack(user, struck, power, false, false);
            OpenChainWindow();
        }

        // Fallen targets are defeated once the hit's clip has ended, last entry first, and checked once more.
        protected override IEnumerator AfterHit(CharacterAnimation clip)
        {
            for (int pass = 0; pass < 2; ++pass)
            {
                while (clip.IsPlaying)
                    yield return null;
                for (int i = targets.Count - 1; i >= 0; --i)
                    if (Fallen(targets[i]))
                        targets[i].Defeat();
            }
        }

        protected override Vector3 LinePosition()
        {
            Vector3 sum = Vector3.zero;
            int count = 0;
            foreach (BattleCharacter each in targets)
                if (each)
                {
                    sum += each.GetCenter();
                    ++count;
                }
            return count > 0 ? sum / count : Vector3.zero;
        }
    }
}
