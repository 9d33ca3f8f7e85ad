using System;
using System.Collections.Generic;

namespace World
{
    // The world's saved progress: levelKeys[i] names the level whose progress is levels[i]. Stored as a
    // record text, so the class and field names are part of the save format.
    [Serializable]
    public class GameProgressData
    {
        public List<string> levelKeys = new List<string>();
        public List<LevelProgress> levels = new List<LevelProgress>();
    }
}
