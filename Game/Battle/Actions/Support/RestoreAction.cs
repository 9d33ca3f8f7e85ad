using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A heal of the first target at castFrame of the user's restore clip: healAmount plus the user's heal
    // bonus for the move's ability; the target plays its reaction clip and one voice sounds, picked at
    // random among extraVoices and the target's cheers but never by the name of the voice before it
    // (across every use: the pick moves on to the next entry).
    public class RestoreAction : BattleAction
    {
        public const string kRestoreClip = "Restore";
        public const string kReactionClip = RestoreAbility.kHealedClip;

        static string lastVoiceName = "";

        public List<AudioClip> extraVoices;
        protected BattleCharacter target;
        public int healAmount = 10;
        public int castFrame = 30;
        CharacterAnimation restoreAnimation;
        bool healed;

        public RestoreAction() { extraVoices = new List<AudioClip>(); }

        public override IEnumerator Perform()
        {
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            healed = false;
            if (!CheckMove(user && user.animation && user.animation.HasClip(kRestoreClip), "with a restore clip"))
                yield break;
            user.animation.Play(kRestoreClip, true, false, false);
            restoreAnimation = user.animation.GetActiveAnimation();
            CharacterAnimation clip = restoreAnimation;
            clip.FrameChanged += OnFrame;
            while (clip && clip.IsPlaying)
                yield return null;
            if (clip)
                clip.FrameChanged -= OnFrame;
            restoreAnimation = null;
        }

        // A frame step may pass castFrame without showing it; the first frame at or after it heals.
        void OnFrame(int frame)
        {
            if (healed || frame < castFrame || !target)
                return;
            healed = true;
            target.Heal(healAmount + user.GetAbilityIntBonus(sourceAction));
            if (target.animation && target.animation.HasClip(kReactionClip))
                target.animation.Play(kReactionClip, false, true, false);
            AudioClip voice = PickVoice(VoicePick.Gather(extraVoices, target));
            if (voice)
                PlaySound(voice);
        }

        // Remembers its last pick in lastVoiceName, apart from RestoreAbility's.
        public static AudioClip PickVoice(List<AudioClip> voices) { return VoicePick.Next(voices, ref lastVoiceName); }

        public static void ForgetLastVoice() { lastVoiceName = ""; }

        protected override void OnFinish()
        {
            if (restoreAnimation)
                restoreAnimation.FrameChanged -= OnFrame;
            restoreAnimation = null;
        }
    }
}
