using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A cast that puts a counter shield on the first target at kShieldFrame of the user's cast clip, with
    // a spoken line picked from voiceNames (none when the list is empty).
    public class CounterShieldCastAction : BattleAction
    {
        public const string kCastClip = DefenseBreakCastAction.kCastClip;
        public const string kVoicePrefix = "shield_";
        public const int kShieldFrame = 19;
        const float kAfterShield = 1f; // seconds

        public AudioClip swingSound;
        public List<string> voiceNames = new List<string>();
        public int turns = 3;

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kCastClip), "with a cast clip"))
                yield break;
            BattleCharacter target = targets[0];
            user.animation.Play(kCastClip, true, false, false);
            CharacterAnimation clip = user.animation.GetActiveAnimation();
            if (voiceNames != null && voiceNames.Count > 0)
                SoundManager.GetInstance().LoadAndPlayKeyed(
                    kVoicePrefix + voiceNames[NorvoEngine.Random.Range(0, voiceNames.Count)], SoundManager.EffectsGroup,
                    kVoicePrefix);
            yield return StartCoroutine(WaitForFrame(clip, kShieldFrame));
            target.AddStatusEffect(typeof(CounterShieldEffect), turns, "");
            yield return new WaitForSeconds(kAfterShield);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }
    }
}
