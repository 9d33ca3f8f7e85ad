using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The party's heal: the user plays its cast clip, and at healFrame the first target heals by
    // healAmount plus the ability's bonus, plays its healed clip and sounds one voice. The voice is a
    // random pick among the ability's own sound and the target's cheers, never the same name twice in a
    // row across every use (the pick moves on to the next entry).
    public class RestoreAbility : BattleAction
    {
        public const string kCastClip = "Cast";
        public const string kHealedClip = "Healed";

        static string lastVoiceName;

        public AudioClip healSound;
        public int healAmount = 10;
        public int healFrame = 30;
        BattleCharacter target;
        CharacterAnimation castAnimation;
        bool healed;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            healed = false;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with a " + kCastClip + " clip"))
                yield break;
            if (user.animation.HasClip(kCastClip))
            {
                user.animation.SetRepeat(false);
                user.animation.Play(kCastClip, false, true, false);
                castAnimation = user.animation.GetActiveAnimation();
                CharacterAnimation clip = castAnimation;
                clip.FrameChanged += OnFrame;
                while (clip.IsPlaying)
                    yield return null;
                clip.FrameChanged -= OnFrame;
                if (!healed)
                    Restore(); // a clip shorter than healFrame still heals
            }
            else
            {
                Debug.LogError("RestoreAbility " + name + ": the user has no " + kCastClip + " clip; the heal comes at once");
                Restore();
            }
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        void OnFrame(int frame)
        {
            if (!healed && frame >= healFrame)
                Restore();
        }

        void Restore()
        {
            healed = true;
            target.Heal(healAmount + user.GetAbilityIntBonus(sourceAction));
            if (target.animation && target.animation.HasClip(kHealedClip))
                target.animation.Play(kHealedClip, false, true, false);
            AudioClip voice = PickVoice(VoicePick.Gather(new[] {healSound}, target));
            if (voice)
                PlaySound(voice);
        }

        // Remembers its last pick in lastVoiceName, apart from RestoreAction's.
        public static AudioClip PickVoice(List<AudioClip> voices) { return VoicePick.Next(voices, ref lastVoiceName); }

        protected override void OnFinish()
        {
            if (castAnimation)
                castAnimation.FrameChanged -= OnFrame;
            castAnimation = null;
        }
    }
}
