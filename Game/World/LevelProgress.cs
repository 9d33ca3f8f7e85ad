using System;
using System.Collections.Generic;

namespace World
{
    // What the player has done in one level; the save manager's progress score counts it. Stored
    // inside GameProgressData, so the names are part of the save format.
    [Serializable]
    public class LevelProgress
    {
        public List<string> openedChests = new List<string>();
        public List<string> foundSecrets = new List<string>();
        public List<string> defeatedEnemies = new List<string>();
        public List<string> pressedSwitches = new List<string>();
        public List<string> foundItems = new List<string>();
        public bool completed;
    }
}
