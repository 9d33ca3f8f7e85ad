using Battle;
using NorvoEngine;
using Persistence.Cloud;
using World;

namespace Persistence
{
    // The one-time import of what earlier versions kept in the key-value store, and the reset.
    public partial class SaveUtility
    {
        // Copies the store's progress once per installation, and only when it beats the local one. In
        // memory only; the flag is flushed at once.
        public void MigrateFromKeyValueStore()
        {
            if (PlayerPrefs.GetInt(SaveNames.MigrationDonePreference, 0) != 0)
                return;
            PlayerPrefs.SetInt(SaveNames.MigrationDonePreference, 1);
            PlayerPrefs.Save();
            Debug.Log("SaveUtility: looking for progress in the key-value store");
            if (!NimbexData.HasKey(SaveNames.ProgressKey))
                return;
            string storedProgress = NimbexData.GetString(SaveNames.ProgressKey);
            float stored = SaveProgressScore.Of(FromRecordText<ProgressData>(storedProgress));
            GameData data = GetSaveData();
            if (ComputeProgress(data) >= stored)
            {
                Debug.Log("SaveUtility: the local save has as much progress as the key-value store; nothing imported");
                return;
            }
            Debug.Log("SaveUtility: importing the key-value store's progress");
            data.SetString(SaveNames.ProgressKey, storedProgress);
            foreach (string key in SaveNames.ImportedStringKeys)
                data.SetString(key, NimbexData.GetString(key));
            foreach (string key in SaveNames.ImportedIntKeys)
                data.SetInt(key, NimbexData.GetInt(key));
            int inventory = ItemTable.Instance != null ? ItemTable.Instance.items.Count : 0;
            for (int index = 0; index < inventory; ++index)
                foreach (string prefix in SaveNames.ImportedIndexPrefixes)
                    if (NimbexData.HasKey(prefix + index))
                        data.SetInt(prefix + index, NimbexData.GetInt(prefix + index));
        }

        // Empties the save data, the preferences and the cloud document, keeping only the persistent
        // counter and the import flag (so the import does not bring the old progress back).
        public static void DeleteAllData()
        {
            GetSaveData();
            int counter = PlayerPrefs.GetInt(SaveNames.CounterPreference, 0);
            saveData = new GameData();
            loaded = true;
            localDamaged = false;
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetInt(SaveNames.MigrationDonePreference, 1);
            NimbexDocument.DeleteDocument(cloudDocumentName);
            Save();
            PlayerPrefs.SetInt(SaveNames.CounterPreference, counter);
            // Flushed too, or a crash before the next save would lose the counter.
            PlayerPrefs.Save();
        }
    }
}
