using System.Collections;
using Flow;
using NorvoEngine;

namespace Battle
{
    // What the sequences of the single moves share. Sounds that must meet a frame are scheduled when the
    // sequence starts, through the sound's delay, never waited for. A blow that lands at the end of a
    // tween gets a defence window that closes in the frame the tween completes: the sequence polls until
    // the tween has TapWindowLength left, then opens a window of exactly what is left (the overshoot of
    // the polling frame taken off); a frame longer than the whole window leaves nothing, and nothing
    // opens. Every wait here is scaled time, so a time scale of 0 holds sequence, tween and window alike.
    public partial class BattleAction
    {
        public const string kDefaultCueSound = "StrikeCue";
        const float kDefaultCueLead = -0.449f;
        const int kSoundPriority = 128;
        const float kClockSlack = 1e-4f; // seconds, far below any frame

        // The warning cue of a blow strikeTime seconds from now.
        protected static void PlayCue(float strikeTime)
        {
            BattleSettings settings = BattleSettings.Instance;
            PlayCueSound(strikeTime + (settings ? settings.strikeCueLead : kDefaultCueLead));
        }

        protected static void PlayCueSound(float delay)
        {
            BattleSettings settings = BattleSettings.Instance;
            string cue = settings ? settings.strikeCueSound : kDefaultCueSound;
            SoundManager.GetInstance().PlayClipByName(cue, 1f, false, Mathf.Max(0f, delay), kSoundPriority,
                                                      SoundManager.EffectsGroup);
        }

        protected static void PlaySoundAfter(AudioClip clip, float delay)
        {
            if (clip)
                SoundManager.GetInstance().PlayClip(clip, 1f, false, delay, kSoundPriority, SoundManager.EffectsGroup);
        }

        // The defence window on a tween's arrival, with the block star on the target while it is open;
        // ends in the frame the tween completes.
        protected IEnumerator ArrivalWindow(LerpworkTween tween, BattleCharacter target, TapStar star)
        {
            float start = tween.duration - TapWindowLength;
            while (!tween.isComplete && tween.elapsed < start)
                yield return null;
            float length = tween.isComplete ? 0f : tween.duration - tween.elapsed;
            OpenTapWindow(length, true);
            if (windowOpen && star)
                star.Show(target, length, this, TapStarType.Block);
            // The tween's clock decides: the window's own countdown and the tween's elapsed time add up
            // the same frame times in different orders and may part by a rounding, so the window is kept
            // open a hair beyond the tween's remaining time and closed here in the frame it completes.
            while (!tween.isComplete)
            {
                yield return null;
                if (windowOpen && !tween.isComplete)
                    windowRemaining = Mathf.Max(windowRemaining, tween.duration - tween.elapsed + kClockSlack);
            }
            ExpireTapWindow();
        }
    }
}
