using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using NorvoEngine;
using Battle;
using Persistence;
using Persistence.Cloud;
using World;

namespace NorvoTests
{
    // A new installation per test: an empty save folder, a local cloud of its own, no preferences, the
    // save manager as in a new process, and a level registry the progress scores look levels up in.
    public class SaveFixture : SceneFixture
    {
        protected string folder;
        protected string container;
        protected LevelRegistry registry;
        readonly List<NorvoEngine.Object> assets = new List<NorvoEngine.Object>();

        protected string SaveFile { get { return folder + "/Save/" + SaveNames.SaveFileName; } }
        protected string CloudFile { get { return container + "/Documents/" + SaveNames.CloudDocumentName; } }

        [SetUp]
        public void StartInstallation()
        {
            folder = Path.Combine(Path.GetTempPath(), "norvo_save_" + Guid.NewGuid().ToString("N"));
            container = folder + "/Cloud";
            Directory.CreateDirectory(folder + "/Save");
            LocalCloud.Install(container);
            NimbexManager.ResetForTests(() => "Linux 6.1.0");
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder + "/Save");
            registry = ScriptableObject.CreateInstance<LevelRegistry>();
            assets.Add(registry);
        }

        [TearDown]
        public void EndInstallation()
        {
            Step(3);
            foreach (NorvoEngine.Object asset in assets)
                if (asset)
                    NorvoEngine.Object.DestroyImmediate(asset);
            assets.Clear();
            SaveUtility.ResetForTests(null);
            NimbexManager.ResetForTests(null);
            LocalCloud.Install(folder + "/Ended");
            PlayerPrefs.DeleteAll();
            Directory.Delete(folder, true);
        }

        // A level counting three (two tallies and its completion) with two goal items.
        protected void AddLevel(string key)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = key;
            level.tallyA = 1;
            level.tallyC = 1;
            level.goalNames.Add("key");
            level.goalNames.Add("map");
            assets.Add(level);
            registry.Add(level);
        }

        // Save data whose progress in the level is found / 3: goal items first, then chests, completion at 5.
        protected static GameData WithProgress(string levelKey, int found)
        {
            var entry = new LevelRecord();
            string[] things = { "key", "map" };
            for (int index = 0; index < found && index < 2; ++index)
                entry.resolvedObjects.Add(things[index]);
            for (int index = 2; index < found && index < 4; ++index)
                entry.openedObjects.Add("chest" + index);
            entry.completed = found >= 5;
            var record = new ProgressData();
            record.levelIds.Add(levelKey);
            record.levelRecords.Add(entry);
            var data = new GameData();
            data.SetString(SaveNames.ProgressKey, SaveFormat.ToRecordText(record));
            return data;
        }

        protected SaveUtility MakeHost()
        {
            GameObject host = Make("Save host");
            return host.AddComponent<SaveUtility>();
        }

        protected static void Step(int frames)
        {
            for (int frame = 0; frame < frames; ++frame)
            {
                LocalCloud.Drain();
                Frames.Run(1);
            }
        }

        // Runs a coroutine of plain frame waits to its end, a frame each step.
        protected static int RunToEnd(IEnumerator routine, int limit = 200)
        {
            int frames = 0;
            while (routine.MoveNext())
            {
                Assert.Less(frames, limit, "the routine ends");
                Step(1);
                ++frames;
            }
            return frames;
        }

        protected static GameData ReadSaveFile(string path)
        {
            string error;
            GameData data = SaveFormat.Read(File.ReadAllBytes(path), out error);
            Assert.IsNull(error, path);
            return data;
        }
    }
}
