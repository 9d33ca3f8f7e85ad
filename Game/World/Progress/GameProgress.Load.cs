using Persistence;

namespace World
{
    // Reading the stored progress back: all of it at start-up, the level list on a return to the title.
    public partial class GameProgress
    {
        // Takes the progress record stored in the save, repaired where it is inconsistent (one error line
        // says how). A missing or unreadable record keeps the data held now. Writes nothing: the stored
        // bytes stay as they are until the next save.
        public void LoadSaved()
        {
            ProgressData stored = ReadStored();
            if (stored == null)
                return;
            data = stored;
            KeepSelectionInData();
        }

        // Back at the title after a level: the levels and their records become the stored ones again,
        // whatever the level left in memory; numbers and milestones stay as they are. A missing or
        // unreadable record keeps the list held now.
        public void RestoreLevelList()
        {
            ProgressData stored = ReadStored();
            if (stored == null)
                return;
            data.levelIds = stored.levelIds;
            data.levelRecords = stored.levelRecords;
            KeepSelectionInData();
        }

        static ProgressData ReadStored()
        {
            ProgressData stored = SaveUtility.LoadProgress();
            if (stored == null)
                return null;
            string problems;
            try
            {
                problems = ProgressDataRepair.Repair(stored);
            }
            catch (System.Exception exception)
            {
                // A record the repair cannot make sense of is not taken at all.
                NorvoEngine.Debug.LogError("GameProgress: the saved progress cannot be repaired (" + exception.Message +
                                           "); the progress held now stays");
                return null;
            }
            if (problems != null)
                NorvoEngine.Debug.LogError("GameProgress: the saved progress is inconsistent, kept what fits: " + problems);
            return stored;
        }

        // The selection must not keep pointing into a replaced record.
        void KeepSelectionInData()
        {
            currentRecord = GetRecord(currentLevel);
            if (currentRecord == null)
                currentLevel = null;
        }
    }
}
