using Persistence;

namespace World
{
    // Reading the stored progress back at start-up.
    public partial class GameProgress
    {
        // Takes the progress record stored in the save, repaired where it is inconsistent (one error line
        // says how). A missing or unreadable record keeps the data held now. Writes nothing: the stored
        // bytes stay as they are until the next save.
        public void LoadSaved()
        {
            ProgressData stored = SaveUtility.LoadProgress();
            if (stored == null)
                return;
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
                return;
            }
            if (problems != null)
                NorvoEngine.Debug.LogError("GameProgress: the saved progress is inconsistent, kept what fits: " + problems);
            data = stored;
            currentRecord = GetRecord(currentLevel);
            if (currentRecord == null)
                currentLevel = null;
        }
    }
}
