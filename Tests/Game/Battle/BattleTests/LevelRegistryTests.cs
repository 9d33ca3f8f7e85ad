using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LevelRegistryTests
    {
        readonly List<Object> made = new List<Object>();
        LevelRegistry registry;

        Level MakeLevel(string key)
        {
            var level = ScriptableObject.CreateInstance<Level>();
            level.levelKey = key;
            made.Add(level);
            return level;
        }

        [SetUp]
        public void MakeRegistry()
        {
            registry = ScriptableObject.CreateInstance<LevelRegistry>();
            made.Add(registry);
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (Object asset in made)
                if (asset)
                    Object.DestroyImmediate(asset);
            made.Clear();
        }

        void AssertParallel()
        {
            Assert.AreEqual(registry.GetKeys().Count, registry.GetLevels().Count);
        }

        [Test]
        public void ARegistryIsTheLiveOneOnceItWakes() { Assert.AreSame(registry, LevelRegistry.Instance); }

        [Test]
        public void ALevelAddedTwiceIsOneEntry()
        {
            Level forest = MakeLevel("forest");
            registry.Add(forest);
            registry.Add(forest);
            Assert.AreEqual(1, registry.GetLevels().Count);
            AssertParallel();
            Assert.IsTrue(registry.Contains(forest));
            Assert.IsTrue(registry.ContainsKey("forest"));
        }

        [Test]
        public void RemovalsKeepTheListsParallel()
        {
            Level forest = MakeLevel("forest"), cave = MakeLevel("cave"), tower = MakeLevel("tower");
            registry.Add(forest);
            registry.Add(cave);
            registry.Add(tower);
            registry.Remove(cave);
            AssertParallel();
            registry.RemoveByKey("forest");
            AssertParallel();
            registry.RemoveByKey("nowhere");
            registry.Remove(cave);
            AssertParallel();
            CollectionAssert.AreEqual(new[] { "tower" }, registry.GetKeys());
            Assert.AreSame(tower, registry.Get("tower"));
            Assert.IsNull(registry.Get("forest"));
            Assert.IsNull(registry.Get("nowhere"));
        }

        [Test]
        public void ARenamedLevelIsFoundUnderItsOldKey()
        {
            Level forest = MakeLevel("forest");
            registry.Add(forest);
            forest.levelKey = "woods";
            Assert.AreSame(forest, registry.Get("forest"));
            Assert.IsNull(registry.Get("woods"));
        }

        [Test]
        public void ALevelCountsItsTallies()
        {
            Level level = MakeLevel("forest");
            level.label = "Forest";
            level.tallyA = 1;
            level.tallyB = 2;
            level.tallyC = 3;
            level.tallyD = 4;
            Assert.AreEqual(3, level.GetTallyC());
            Assert.AreEqual(6, level.GetTallyBD());
            StringAssert.StartsWith("Forest", level.ToString());
        }
    }
}
