using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A shield on the first target at kShieldFrame of the user's shield clip (ShieldEffect, for
    // effectTurns turns; -1: until it is used up or removed), with a spoken line picked from voiceNames
    // (none when the list is empty); then a second's pause and the rest of the clip.
    public class ShieldAction : BattleAction
    {
        public const string kShieldClip = DefenseBreakCastAction.kCastClip;
        public const string kVoicePrefix = "shield_";
        public const int kShieldFrame = 19;
        const float kAfterShield = 1f; // seconds

        public List<string> voiceNames = new List<string>();
        protected BattleCharacter target;
        public int effectTurns = -1;

        public override IEnumerator Perform()
        {
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            if (!CheckMove(user && user.animation && user.animation.HasClip(kShieldClip), "with a shield clip"))
                yield break;
            user.animation.Play(kShieldClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            if (voiceNames != null && voiceNames.Count > 0)
                SoundManager.GetInstance().LoadAndPlayKeyed(
                    kVoicePrefix + voiceNames[NorvoEngine.Random.Range(0, voiceNames.Count)], SoundManager.EffectsGroup, "");
            yield return StartCoroutine(WaitForFrame(clip, kShieldFrame));
            target.AddStatusEffect(typeof(ShieldEffect), effectTurns, "");
            yield return new WaitForSeconds(kAfterShield);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
