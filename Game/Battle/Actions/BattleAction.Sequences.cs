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
        // ends in the frame the tween completes. A blow after blow asks for one: the action keeps a run and
        // starts it from its first step while no one still drives it, and makes another otherwise.
        protected IEnumerator ArrivalWindow(LerpworkTween tween, BattleCharacter target, TapStar star)
        {
            if (arrivalRun == null || arrivalRun.busy)
                arrivalRun = new ArrivalRun(this);
            return arrivalRun.Restart(tween, target, star);
        }

        ArrivalRun arrivalRun;

        // The window's steps: waits until the tween has TapWindowLength left, opens the window of what is
        // left with the star, keeps it open a hair past the tween's own remaining time each frame, and
        // closes it in the frame the tween completes. The tween's clock decides: the window's own countdown
        // and the tween's elapsed time add up the same frame times in different orders and may part by a
        // rounding. Busy from its start until its last step has returned.
        sealed class ArrivalRun : IEnumerator
        {
            readonly BattleAction action;
            internal bool busy;
            LerpworkTween tween;
            BattleCharacter target;
            TapStar star;
            float start;
            int step;

            internal ArrivalRun(BattleAction action) { this.action = action; }

            internal ArrivalRun Restart(LerpworkTween tween, BattleCharacter target, TapStar star)
            {
                busy = true;
                this.tween = tween;
                this.target = target;
                this.star = star;
                step = 0;
                return this;
            }

            public object Current { get { return null; } }

            public bool MoveNext()
            {
                switch (step)
                {
                case 0:
                    start = tween.duration - TapWindowLength;
                    step = 1;
                    goto case 1;
                case 1:
                    if (!tween.isComplete && tween.elapsed < start)
                        return true;
                    float length = tween.isComplete ? 0f : tween.duration - tween.elapsed;
                    action.OpenTapWindow(length, true);
                    if (action.windowOpen && star)
                        star.Show(target, length, action, TapStarType.Block);
                    step = 2;
                    break;
                case 2:
                    if (action.windowOpen && !tween.isComplete)
                        action.windowRemaining =
                            Mathf.Max(action.windowRemaining, tween.duration - tween.elapsed + kClockSlack);
                    break;
                default:
                    return false;
                }
                if (!tween.isComplete)
                    return true;
                step = 3;
                tween = null;
                target = null;
                star = null;
                action.ExpireTapWindow();
                busy = false;
                return false;
            }

            public void Reset() { throw new System.NotSupportedException(); }
        }
    }
}
