using System;
using NorvoEngine;

namespace Battle
{
    // Whether the game is running, as the battle model asks it. Tests put a double here and call Reset.
    public static class BattlePlayState
    {
        public static Func<bool> isPlaying;

        static BattlePlayState() { Reset(); }

        public static void Reset() { isPlaying = () => Application.isPlaying; }
    }
}
