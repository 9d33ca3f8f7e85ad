using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    public class CloudPanelTests : ScreenFixture
    {
        [Test]
        public void TheFilePanelListsEveryOutcomeInOrderAndResetsItsCountersOnRestart()
        {
            GameObject holder = Make("Files");
            holder.SetActive(false);
            CloudFileTestPanel panel = holder.AddComponent<CloudFileTestPanel>();
            panel.results["a.txt"] = "no conflict";
            panel.results["b.txt"] = "conflicting versions";
            Assert.AreEqual("\na.txt: no conflict\nb.txt: conflicting versions", panel.ResultsText());
            panel.results = null;
            Assert.AreEqual("", panel.ResultsText());
            panel.failed = 3;
            panel.toProcess = 5;
            panel.succeeded = 2;
            Assert.AreEqual("Failed: 3, to process: 5, succeeded: 2.", panel.TransferText());
            Assert.IsNull(panel.CreateRoutine(5));
        }

        [Test]
        public void StoreChangesAreListedByReasonWithOldAndNewValues()
        {
            CloudDocumentTestPanel panel = Make("Documents").AddComponent<CloudDocumentTestPanel>();
            var change = new NimbexDataExternalChange {
                reason = 9,
                changes = new[] { new NimbexDataKeyChange { key = "k", oldValue = null, newValue = 15 } },
            };
            panel.OnStoreChanged(change);
            Assert.AreEqual("Unknown reason\nk: (none) -> 15;", panel.keyValueStatus);
            panel.OnDocumentsChanged(new[] { new NimbexDocumentExternalChange { path = "save.dat", kind = 1 },
                                             new NimbexDocumentExternalChange { path = "old.dat", kind = 7 } });
            Assert.AreEqual("Documents changed:\n0: save.dat added\n1: old.dat (unknown change)", panel.documentStatus);
        }

        [Test]
        public void EveryDocumentButtonHasItsRoutine()
        {
            CloudDocumentTestPanel panel = Make("Documents").AddComponent<CloudDocumentTestPanel>();
            for (int number = 1; number <= CloudDocumentTestPanel.kRoutineCount; ++number)
                Assert.IsNotNull(panel.CreateRoutine(number), "routine " + number);
            LogCapture.Start();
            Assert.IsNull(panel.CreateRoutine(20));
            StringAssert.Contains("no document test routine 20", LogCapture.Stop());
        }
    }
}
