using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RecordTests : SceneFixture
    {
        [TestCase(1, 3)]
        [TestCase(0, -1)]
        [TestCase(2, -1)]
        public void AKindedRecordHasEntriesOnlyForKindOne(int kind, int entries)
        {
            var record = new KindedRecord(kind);
            Assert.AreEqual(kind, record.GetKind());
            Assert.AreEqual(entries, record.entries != null ? record.entries.Count : -1);
        }

        [Test]
        public void AnEntryTripleStartsWithThreeEntries() { Assert.AreEqual(3, new EntryTriple().entries.Count); }

        [Test]
        public void AFilterRemovesItsObjectOnlyOnAListedModel()
        {
            GameObject kept = Make("Kept");
            kept.AddComponent<DeviceGenerationFilter>();
            GameObject removed = Make("Removed");
            removed.AddComponent<DeviceGenerationFilter>().generations.Add(iPhone.generation);
            GameObject other = Make("Other");
            other.AddComponent<DeviceGenerationFilter>().generations.Add(iPhone.generation + 1);
            Frames.Run(2);
            Assert.IsTrue(kept);
            Assert.IsFalse(removed);
            Assert.IsTrue(other);
        }
    }
}
