using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using NorvoEngine;
using Battle;
using Persistence;
using World;

namespace NorvoTests
{
    // Each case as a new installation: an empty save folder, no preferences, and progress, the default
    // inventory and the save manager as in a new process. Levels and items are made in code.
    public class WorldSaveFixture : SceneFixture
    {
        protected string folder;
        readonly List<NorvoEngine.Object> assets = new List<NorvoEngine.Object>();

        [SetUp]
        public void StartInstallation()
        {
            folder = Path.Combine(Path.GetTempPath(), "WorldTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
        }

        [TearDown]
        public void EndInstallation()
        {
            foreach (NorvoEngine.Object asset in assets)
                if (asset)
                    NorvoEngine.Object.DestroyImmediate(asset);
            assets.Clear();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
            PlayerPrefs.DeleteAll();
            Directory.Delete(folder, true);
        }

        protected GameProgress Progress { get { return GameProgress.GetInstance(); } }

        // Registered with the progress and selected as the current level.
        protected Level PlayLevel(string id, int tallyB = 1, int tallyC = 1, int tallyD = 0)
        {
            Level level = MakeLevel(id, tallyB, tallyC, tallyD);
            Progress.AddLevel(level, false);
            Progress.SetCurrentLevel(level);
            return level;
        }

        protected Level MakeLevel(string id, int tallyB = 1, int tallyC = 1, int tallyD = 0)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = id;
            level.tallyB = tallyB;
            level.tallyC = tallyC;
            level.tallyD = tallyD;
            assets.Add(level);
            return level;
        }

        protected T MakeItem<T>(string name, int id, int maxCount = -1) where T : Item
        {
            var item = ScriptableObject.CreateInstance<T>();
            item.name = name;
            item.id = id;
            item.valueA = maxCount;
            assets.Add(item);
            return item;
        }

        protected void Keep(NorvoEngine.Object asset) { assets.Add(asset); }

        // Writes the save file through a save host, then starts over as a new process would: the host gone,
        // the save manager, progress and inventory fresh, the file read again.
        protected void SaveAndRestart()
        {
            GameObject host = Make("Save host");
            host.AddComponent<SaveUtility>();
            SaveUtility.Save();
            NorvoEngine.Object.DestroyImmediate(host);
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
        }
    }
}
