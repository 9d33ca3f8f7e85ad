using System.Collections;
using NorvoEngine;

namespace Battle
{
    // Brings the first target back: a broken gem is restored first and healed once it is whole; any other
    // target is healed at once. Then the revive clip plays.
    public class ReviveItemAction : ItemAction
    {
        public const string kReviveClip = "Revive";
        // A restore raises Restored when it ends, even cut short; this bounds the wait should none run.
        const float kRestoreLimit = GemBC.kRestoreFlashSeconds + GemBC.kRestoreFadeSeconds + 1f;

        public int amount = -1;
        public bool percent;
        GemBC restoring;

        public override IEnumerator Perform() { return Run(Revive()); }

        IEnumerator Revive()
        {
            BattleCharacter target = FirstTarget();
            IEnumerator flight = IconFlight(target);
            while (flight.MoveNext())
                yield return flight.Current;
            GemBC gem = target as GemBC;
            if (gem && gem.IsBroken())
            {
                restoring = gem;
                gem.Restored += OnGemRestored;
                gem.StartRestore();
                for (float waited = 0f; restoring && waited < kRestoreLimit; waited += Time.deltaTime)
                    yield return null;
                if (restoring)
                    OnGemRestored(restoring);
                yield break;
            }
            HealAndPlay(target);
        }

        void OnGemRestored(GemBC gem)
        {
            if (gem)
                gem.Restored -= OnGemRestored;
            if (gem != restoring)
                return;
            restoring = null;
            HealAndPlay(gem);
        }

        void HealAndPlay(BattleCharacter target)
        {
            ApplyHeal(target, amount, percent);
            if (target && target.animation && target.animation.HasClip(kReviveClip))
                target.animation.Play(kReviveClip, false, true, false);
        }
    }
}
