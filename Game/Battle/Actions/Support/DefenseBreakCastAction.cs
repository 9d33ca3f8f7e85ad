using System.Collections;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A cast on the first target: the user's cast clip and swing sound (delayed by swingDelay); at
    // castFrame of the clip ApplyCast acts on the target (here: its defence falls for `turns` turns); the
    // move ends with the clip. Also the base of the casts that only act differently at that frame.
    public class DefenseBreakCastAction : BattleAction
    {
        public const string kCastClip = "Cast";

        public AudioClip swingSound;
        public float swingDelay; // seconds
        public int castFrame = 28;
        public int turns = 3;

        protected virtual void ApplyCast(BattleCharacter target)
        {
            target.AddStatusEffect(typeof(DefenseDownEffect), turns, "");
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with clips"))
                yield break;
            BattleCharacter target = targets[0];
            CharacterAnimation clip = PlayCastClip(user.animation, kCastClip);
            PlaySoundAfter(swingSound, swingDelay);
            yield return StartCoroutine(WaitForFrame(clip, castFrame));
            if (target)
                ApplyCast(target);
            yield return StartCoroutine(WaitWhilePlaying(clip));
        }

        // Plays the clip from its start; null, with one error, when the user has no clip of that name.
        protected CharacterAnimation PlayCastClip(CharacterAnimationController animation, string clipName)
        {
            if (!animation.HasClip(clipName))
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no clip " + clipName);
                return null;
            }
            animation.Play(clipName, true, false, false);
            return animation.GetActiveAnimation();
        }
    }
}
