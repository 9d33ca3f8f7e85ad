using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // One level of the world: its key, texts, chapter, named goals and the counts its completion is
    // measured against.
    public class Level : ScriptableObject
    {
        public string levelKey = "";
        public string label = "";
        public string subLabel;
        public string sceneName; // the scene that plays the level
        public List<string> goalNames = new List<string>();
        public LevelChapter chapter;
        public int tallyA;
        public int tallyB;
        public int tallyC;
        public int tallyD;
        public bool flagA;
        public bool flagB = true;
        public bool flagged; // the level's restriction: its battles withhold the restricted action
        public bool temporaryInventory; // the level's inventory is its own, not the saved one
        public int hintValue; // 1: timing hints are shown in the level

        public int GetTallyC() { return tallyC; }
        public int GetTallyBD() { return tallyB + tallyD; }

        public override string ToString()
        {
            return string.Format("{0} ({1}) {2}: {3} / {4} / {5} / {6}", label, chapter, subLabel, tallyA, tallyB, tallyC,
                                 tallyD);
        }
    }
}
