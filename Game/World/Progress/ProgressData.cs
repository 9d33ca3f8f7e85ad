using System;
using System.Collections.Generic;

namespace World
{
    // The player's saved progress across levels: levelRecords[i] belongs to levelIds[i]. Saved as one
    // record under the progress key, so the class and field names (the milestones' order included) are
    // part of the save format.
    [Serializable]
    public class ProgressData
    {
        public List<int> unlockedNumbers = new List<int>();
        public List<string> levelIds = new List<string>();
        public List<LevelRecord> levelRecords = new List<LevelRecord>();
        // Milestones 1 to 7, stored in the order 1, 2, 5, 3, 7, 4, 6.
        public bool milestone1;
        public bool milestone2;
        public bool milestone5;
        public bool milestone3;
        public bool milestone7;
        public bool milestone4;
        public bool milestone6;

        // False outside 1 to 7.
        public bool GetMilestone(int number)
        {
            switch (number)
            {
            case 1: return milestone1;
            case 2: return milestone2;
            case 3: return milestone3;
            case 4: return milestone4;
            case 5: return milestone5;
            case 6: return milestone6;
            case 7: return milestone7;
            default: return false;
            }
        }

        // Ignores a number outside 1 to 7.
        public void SetMilestone(int number, bool value)
        {
            switch (number)
            {
            case 1: milestone1 = value; break;
            case 2: milestone2 = value; break;
            case 3: milestone3 = value; break;
            case 4: milestone4 = value; break;
            case 5: milestone5 = value; break;
            case 6: milestone6 = value; break;
            case 7: milestone7 = value; break;
            }
        }
    }
}
