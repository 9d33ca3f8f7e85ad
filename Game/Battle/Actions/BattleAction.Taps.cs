using System;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // Tap windows. A window has exactly one outcome: a hit, an early failure (a tap within TapTolerance
    // before it opened), a late tap (within TapTolerance after it closed) or a plain miss, and it is
    // counted once: at the hit, at the early failure, or when the grace period after it ends. Times are
    // scaled game time, so a time scale of 0 holds every window.
    public partial class BattleAction
    {
        public const string kTimingHintKey = "TimingHint";
        public const string kHintTable = "Battle";
        const int kHintTextType = 7;
        static readonly Vector3 kHintPosition = new Vector3(0f, 10f, 0f);
        const float kHintSeconds = 4f;
        // The one value of the level's hint setting that shows hints.
        const int kHintsShown = 1;
        const int kDefaultMistimedThreshold = 4;

        // The frame's pointer press and delta time, read once a frame for every action by the shared pass
        // before it polls them; valid inside UpdateTapTiming.
        internal static bool framePointerDown;
        internal static float frameDeltaTime;

        // The primary pointer went down this frame (a touch counts) for the battle: not while the game is
        // paused (the pause menu's taps are the menu's), nor on a pause button (the press that pauses).
        // Every tap the battle reads from the pointer itself goes through here.
        protected internal static bool PointerWentDown()
        {
            return Input.GetMouseButtonDown(0) && !PauseState.GetInstance().IsPaused() && !PauseButton.IsPointerOver();
        }

        // The pass's per-frame call.
        internal void PollTapWindow() { UpdateTapTiming(); }

        // A length of 0 or less (NaN too) opens nothing and counts nothing.
        public void OpenTapWindow(float length, bool defensive)
        {
            if (!(length > 0f))
                return;
            windowDefensive = defensive;
            windowOpenedAt = Time.time;
            lateTapTimer = 0f;
            tapHit = false;
            tapPending = true;
            // Begin sets the tap times to its own time: the tap that chose the action is the latest tap,
            // so a window opened within TapTolerance of Begin fails as early without any further tap.
            if (windowOpenedAt - lastTapTime >= TapTolerance || lenientTaps)
            {
                windowRemaining = length;
                tappedTooSoon = false;
                windowOpen = true;
                return;
            }
            windowRemaining = 0f;
            tappedTooSoon = true;
            windowOpen = false;
            OnEarlyTap();
            CountTapOutcome();
        }

        // Once a frame while enabled, from the shared pass (TapWindowPass).
        protected virtual void UpdateTapTiming()
        {
            bool tapped = framePointerDown;
            if (tapped)
            {
                previousTapTime = lastTapTime;
                lastTapTime = Time.time;
            }
            if (windowOpen)
            {
                windowRemaining -= frameDeltaTime;
                if (windowRemaining <= 0f)
                {
                    windowRemaining = 0f;
                    windowOpen = false;
                    tapHit = tapped;
                    if (tapped)
                        ResolveHit();
                    else
                        lateTapTimer = TapTolerance;
                }
                else if (tapped)
                {
                    tapHit = true;
                    windowRemaining = 0f;
                    windowOpen = false;
                    ResolveHit();
                }
                return;
            }
            if (lateTapTimer > 0f)
            {
                lateTapTimer -= frameDeltaTime;
                if (tapped)
                {
                    lateTapTimer = 0f;
                    if (!lenientTaps)
                        OnLateTap();
                }
                if (lateTapTimer <= 0f)
                    CountTapOutcome();
            }
        }

        // Ends an open window now as if its time had run out untapped (its grace time follows).
        protected void ExpireTapWindow()
        {
            if (!windowOpen)
                return;
            windowRemaining = 0f;
            windowOpen = false;
            tapHit = false;
            lateTapTimer = TapTolerance;
        }

        void ResolveHit()
        {
            OnTapHit();
            Action handlers = TapResolved;
            if (handlers != null)
                handlers();
            Action tapped = Tapped;
            if (tapped != null)
                tapped();
            CountTapOutcome();
        }

        protected virtual void OnLateTap()
        {
            tapPending = false;
            ++mistimedTapsInRow;
            ShowTapHint(GetHintTarget(), kTooLateKey);
        }

        protected virtual void OnTapHit() { tapPending = false; }

        protected virtual void OnEarlyTap()
        {
            tapPending = false;
            ++mistimedTapsInRow;
            ShowTapHint(GetHintTarget(), kTooEarlyKey);
        }

        // The target over which a defended strike shows its too-early and too-late lines (only when it can
        // block); none by default.
        protected virtual BattleCharacter GetHintTarget() { return null; }

        void CountTapOutcome()
        {
            if (tapPending)
            {
                ++missedWindowsInRow;
                if (windowDefensive)
                    ++missedDefensiveWindowsInRow;
            }
            else
            {
                missedWindowsInRow = 0;
                if (windowDefensive)
                    missedDefensiveWindowsInRow = 0;
            }
            if (tapHit)
                mistimedTapsInRow = 0;
            BattleSettings settings = BattleSettings.Instance;
            int threshold = settings ? settings.countC : kDefaultMistimedThreshold;
            if (mistimedTapsInRow < threshold)
                return;
            mistimedTapsInRow = 0;
            ShowTimingHint();
        }

        static void ShowTimingHint()
        {
            if (GameProgress.GetInstance().GetHintValue() != kHintsShown)
                return;
            string hint = Language.GetText(kTimingHintKey, kHintTable);
            EffectsPresenter.GetInstance().ShowText(kHintTextType, hint, kHintPosition, kHintSeconds, kTimingHintKey);
        }
    }
}
