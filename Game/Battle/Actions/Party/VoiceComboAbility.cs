using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // The chained strike that opens with a voice: a random entry of startSounds, then the run to the one
    // target. A blow that brings the target to 0 HP defeats it at once and opens no window, so the chain
    // ends there; a protected target opens none either and shows its hurt reaction before the user returns.
    public class VoiceComboAbility : ComboStrikeAbility
    {
        public List<AudioClip> startSounds = new List<AudioClip>();

        public override IEnumerator Perform()
        {
            if (!CheckChain())
                yield break;
            Direction facing = user.facingSource ? user.facingSource.direction : Direction.Right;
            if (startSounds.Count > 0)
                PlayBattleSound(startSounds[NorvoEngine.Random.Range(0, startSounds.Count)]);
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomIn());
            yield return RunTo(target.GetStrikePosition(), true);
            IEnumerator chain = Chain();
            while (chain.MoveNext())
                yield return chain.Current;
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomOut());
            yield return RunTo(homePosition, false);
            if (user.facingSource)
                user.facingSource.SetFacing(facing);
            ReturnToIdle();
        }

        protected override void Blow()
        {
            Shake();
            Attack(user, target, BlowPower(), false, false);
            if (finishing)
                Flash();
            if (Fallen(target))
                target.Defeat();
            else if (target.GetComponent<ShieldGuard>())
                targetReacts = true;
            else
                OpenChainWindow();
        }
    }
}
