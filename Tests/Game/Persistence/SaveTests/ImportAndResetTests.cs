using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Cloud;

namespace NorvoTests
{
    // The one-time import from the key-value store and the reset of all saved data.
    [TestFixture]
    public class ImportAndResetTests : SaveFixture
    {
        const int StringType = 3;
        const int IntType = 1;

        void StoreOldProgress(int found)
        {
            LocalCloud.SetKey(SaveNames.ProgressKey, StringType,
                              WithProgress("cave", found).GetString(SaveNames.ProgressKey));
            LocalCloud.SetKey(SaveNames.ImportedIntKeys[0], IntType, "40");
            LocalCloud.SetKey(SaveNames.ImportedStringKeys[0], StringType, "party text");
            Step(2);
        }

        [Test]
        public void TheImportCopiesBetterProgressOnceOnly()
        {
            AddLevel("cave");
            StoreOldProgress(2);
            SaveUtility host = MakeHost();
            host.MigrateFromKeyValueStore();
            Assert.AreEqual(1, PlayerPrefs.GetInt(SaveNames.MigrationDonePreference));
            Assert.AreEqual(40, SaveUtility.GetInt(SaveNames.ImportedIntKeys[0]));
            Assert.AreEqual("party text", SaveUtility.GetSaveData().GetString(SaveNames.ImportedStringKeys[0]));
            Assert.AreEqual(2.0f / 3.0f, SaveUtility.ComputeProgress(SaveUtility.GetSaveData()), 1e-6f);

            SaveUtility.SetInt(SaveNames.ImportedIntKeys[0], 3, false);
            host.MigrateFromKeyValueStore();
            Assert.AreEqual(3, SaveUtility.GetInt(SaveNames.ImportedIntKeys[0]), "a second start imports nothing");
        }

        [Test]
        public void TheImportLeavesBetterLocalProgress()
        {
            AddLevel("cave");
            StoreOldProgress(1);
            SaveUtility.SetString(SaveNames.ProgressKey, WithProgress("cave", 5).GetString(SaveNames.ProgressKey));
            MakeHost().MigrateFromKeyValueStore();
            Assert.IsFalse(SaveUtility.HasKey(SaveNames.ImportedIntKeys[0]));
        }

        [Test]
        public void AResetLeavesOnlyTheCounterAndTheImportFlag()
        {
            AddLevel("cave");
            StoreOldProgress(2);
            SaveUtility host = MakeHost();
            SaveUtility.IncrementCounter();
            SaveUtility.IncrementCounter();
            PlayerPrefs.SetInt("music", 1);
            SaveUtility.SetInt("coins", 9, true);
            Step(10);

            SaveUtility.DeleteAllData();
            Step(10);
            Assert.AreEqual(2, PlayerPrefs.GetInt(SaveNames.CounterPreference), "the counter keeps its old value");
            Assert.AreEqual(1, PlayerPrefs.GetInt(SaveNames.MigrationDonePreference));
            Assert.IsFalse(PlayerPrefs.HasKey("music"));
            Assert.IsFalse(SaveUtility.HasKey("coins"));
            Assert.AreEqual(0, ReadSaveFile(SaveFile).intEntries.Count);
            Assert.AreEqual(0, ReadSaveFile(CloudFile).intEntries.Count, "the cloud document holds the empty data");

            host.MigrateFromKeyValueStore();
            Assert.IsFalse(SaveUtility.HasKey(SaveNames.ProgressKey), "no import after a reset");
        }
    }
}
