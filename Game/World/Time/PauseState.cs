using System;
using NorvoEngine;

namespace World
{
    // The game's one pause switch: pausing stops scaled time and tells every listener. Scenes that must
    // not be interrupted switch pausing off meanwhile; that freezes the current state, paused or not.
    // Time stands still while anything holds it: the pause is one hold, and a hint that waits for a tap
    // is another (Hold, Release), so neither one's end restarts time under the other.
    public class PauseState
    {
        public event Action<bool> PauseChanged;

        bool paused;
        bool pauseAllowed = true;
        int holds;

        static PauseState instance;

        public static PauseState GetInstance()
        {
            if (instance == null)
                instance = new PauseState();
            return instance;
        }

        public void Pause()
        {
            if (!pauseAllowed)
                return;
            if (!paused)
                ++holds;
            paused = true;
            Time.timeScale = 0f;
            Raise(true);
        }

        // Back to normal speed, whatever the scale was before the pause, unless another hold remains.
        public void Resume()
        {
            if (!pauseAllowed)
                return;
            if (paused)
                --holds;
            paused = false;
            Time.timeScale = holds > 0 ? 0f : 1f;
            Raise(false);
        }

        // Stops scaled time until the matching Release; not a pause (no PauseChanged).
        public void Hold()
        {
            ++holds;
            Time.timeScale = 0f;
        }

        public void Release()
        {
            if (holds <= 0)
            {
                Debug.LogWarning("PauseState: a release without a hold");
                return;
            }
            if (--holds == 0)
                Time.timeScale = 1f;
        }

        public int GetHoldCount() { return holds; }

        void Raise(bool nowPaused)
        {
            Action<bool> handlers = PauseChanged;
            if (handlers != null)
                handlers(nowPaused);
        }

        public void TogglePause()
        {
            if (paused)
                Resume();
            else
                Pause();
        }

        public bool IsPaused() { return paused; }

        public bool IsPauseAllowed() { return pauseAllowed; }

        public void SetPauseAllowed(bool allowed) { pauseAllowed = allowed; }
    }
}
