using System;
using NorvoEngine;

namespace World
{
    // The game's one pause switch: pausing stops scaled time and tells every listener. Scenes that must
    // not be interrupted switch pausing off meanwhile; that freezes the current state, paused or not.
    public class PauseState
    {
        public event Action<bool> PauseChanged;

        bool paused;
        bool pauseAllowed = true;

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
            Time.timeScale = 0f;
            paused = true;
            Raise(true);
        }

        // Always back to normal speed, whatever the scale was before the pause.
        public void Resume()
        {
            if (!pauseAllowed)
                return;
            Time.timeScale = 1f;
            paused = false;
            Raise(false);
        }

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
