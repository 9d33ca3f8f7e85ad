using System;
using System.Globalization;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    [TestFixture]
    public class NimbexManagerTests : NimbexFixture
    {
        [Test]
        public void TicketsCountFromZeroWhileAnyIsOutstanding()
        {
            Assert.AreEqual(0, NimbexManager.AcquireTicket(7));
            Assert.AreEqual(1, NimbexManager.AcquireTicket(7));
            Assert.AreEqual(2, NimbexManager.AcquireTicket(7));
            for (int ticket = 0; ticket < 3; ++ticket)
            {
                Assert.IsTrue(NimbexManager.IsTicketTurn(7, ticket));
                Assert.IsFalse(NimbexManager.IsTicketTurn(7, ticket + 1));
                Assert.IsTrue(NimbexManager.HasDocumentLock(7));
                NimbexManager.ReleaseTicket(7);
            }
            Assert.IsFalse(NimbexManager.HasDocumentLock(7), "the entry goes with the last release");
            Assert.AreEqual(0, NimbexManager.AcquireTicket(7));
        }

        [Test]
        public void UnknownDocumentsAreAcceptedWithoutEffect()
        {
            NimbexManager.ReleaseTicket(99);
            NimbexManager.UnregisterDocument(99);
            Assert.IsFalse(NimbexManager.IsTicketTurn(99, 0));
            Assert.AreEqual(NimbexDocumentState.Normal, NimbexManager.GetDocumentState(99));
            NimbexManager.DocumentStatus? status;
            Assert.IsFalse(NimbexManager.TryGetDocumentStatus(99, out status));
            Assert.IsNull(status);
        }

        [TestCase("5.1.-1", true, null)]
        [TestCase("5.0.0", false, 0)]
        [TestCase("5.0.7", false, 7)]
        public void AStatusOfARegisteredDocumentIsKept(string message, bool success, int? error)
        {
            NimbexManager.RegisterDocument(5);
            Assert.AreEqual(NimbexDocumentState.Closed, NimbexManager.GetDocumentState(5));
            NimbexManager.Instance.DocumentStatusDidChange(message);
            NimbexManager.DocumentStatus? status;
            Assert.IsTrue(NimbexManager.TryGetDocumentStatus(5, out status));
            Assert.AreEqual(success, status.Value.success);
            Assert.AreEqual(error, status.Value.error);
        }

        [Test]
        public void StateAndProgressReplaceTheirEntriesAndGoWithTheRelease()
        {
            NimbexManager.RegisterDocument(5);
            NimbexManager.RegisterDocument(5);
            NimbexManager.Instance.DocumentStateDidChange("5.2");
            NimbexManager.Instance.DocumentProgressDidChange("5;0.250000");
            float progress;
            Assert.IsTrue(NimbexManager.TryGetDocumentProgress(5, out progress));
            Assert.AreEqual(0.25f, progress);
            Assert.AreEqual(NimbexDocumentState.InConflict, NimbexManager.GetDocumentState(5));
            NimbexManager.UnregisterDocument(5);
            Assert.IsFalse(NimbexManager.TryGetDocumentProgress(5, out progress), "a release discards the progress");
            Assert.AreEqual(NimbexDocumentState.InConflict, NimbexManager.GetDocumentState(5), "still registered once");
            NimbexManager.UnregisterDocument(5);
            Assert.AreEqual(NimbexDocumentState.Normal, NimbexManager.GetDocumentState(5));
        }

        [Test]
        public void AStatusForAReleasedDocumentIsDropped()
        {
            NimbexDocumentOperation written = Finish(NimbexDocument.WriteDocument("a.dat", Bytes("1")));
            Assert.IsTrue(written.success);
            int id = NimbexDocument.PrepareItem("a.dat", false);
            NimbexDocument.ReleaseItem(id);
            NimbexManager.Instance.DocumentStatusDidChange(id + ".0.4");
            NimbexManager.DocumentStatus? status;
            Assert.IsFalse(NimbexManager.TryGetDocumentStatus(id, out status));

            NimbexDocumentOperation read = Finish(NimbexDocument.ReadDocument("a.dat"));
            Assert.IsTrue(read.success, "a later operation waits for its own status");
            Assert.AreEqual("1", Text(read.result));
        }

        [TestCase("DocumentStatusDidChange", "5.1")]
        [TestCase("DocumentStatusDidChange", "5.x.-1")]
        [TestCase("DocumentStateDidChange", "5")]
        [TestCase("DocumentProgressDidChange", "5;fast")]
        [TestCase("DocumentProgressDidChange", "5.0.5")]
        public void AMalformedMessageIsReportedAndChangesNothing(string method, string message)
        {
            NimbexManager.RegisterDocument(5);
            LogCapture.Start();
            NimbexManager.Instance.SendMessage(method, message);
            string log = LogCapture.Stop();
            StringAssert.Contains("NimbexManager." + method + ": the message \"" + message + "\" is malformed", log);
            NimbexManager.DocumentStatus? status;
            float progress;
            Assert.IsFalse(NimbexManager.TryGetDocumentStatus(5, out status));
            Assert.IsFalse(NimbexManager.TryGetDocumentProgress(5, out progress));
            Assert.AreEqual(NimbexDocumentState.Closed, NimbexManager.GetDocumentState(5));
        }

        [Test]
        public void PauseAndLossOfFocusResetTheAvailabilityTheirOppositesDoNot()
        {
            NimbexManager manager = NimbexManager.Instance;
            int before = LocalCloud.ResetCount();
            manager.SendMessage("OnApplicationPause", false);
            manager.SendMessage("OnApplicationFocus", true);
            Assert.AreEqual(before, LocalCloud.ResetCount());
            manager.SendMessage("OnApplicationPause", true);
            manager.SendMessage("OnApplicationFocus", false);
            Assert.AreEqual(before + 2, LocalCloud.ResetCount());
        }

        [Test]
        public void ThePlatformTestRunsOnce()
        {
            int asked = 0;
            string description = SupportedSystem;
            NimbexManager.ResetForTests(() =>
            {
                ++asked;
                return description;
            });
            Assert.IsTrue(NimbexManager.IsPlatformSupported);
            description = UnsupportedSystem;
            Assert.IsTrue(NimbexManager.IsPlatformSupported, "a later change is not observed");
            Assert.AreEqual(1, asked);
        }

        [Test]
        public void ThisPlayersSystemHasThePlugIn()
        {
            NimbexManager.ResetForTests(null);
            Assert.IsTrue(NimbexManager.IsPlatformSupported, SystemInfo.operatingSystem);
        }

        [Test]
        public void NumbersAreReadInTheInvariantCultureWhateverTheCurrentOne()
        {
            CultureInfo kept = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                NimbexManager.RegisterDocument(5);
                NimbexManager.Instance.DocumentProgressDidChange("5;0.250000");
                float progress;
                Assert.IsTrue(NimbexManager.TryGetDocumentProgress(5, out progress));
                Assert.AreEqual(0.25f, progress);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = kept;
            }
        }

        [TestCase("iPhone OS 7.1", true)]
        [TestCase("iPhone OS 4.3", false)]
        [TestCase("Linux 6.18.44", true)]
        [TestCase("Linux 3.10.0", false)]
        [TestCase("Windows 10", false)]
        public void TheMarkersSelectTheSystemsWithThePlugIn(string description, bool supported)
        {
            NimbexManager.ResetForTests(() => description);
            Assert.AreEqual(supported, NimbexManager.IsPlatformSupported);
        }

        [Test]
        public void TheManagerIsOnePersistentObjectNamedForTheMessages()
        {
            NimbexManager first = NimbexManager.Instance;
            Assert.AreSame(first, NimbexManager.Instance);
            Assert.AreEqual("NimbexManager", first.gameObject.name);
            StringAssert.EndsWith("/", NimbexManager.localPath);
        }
    }
}
