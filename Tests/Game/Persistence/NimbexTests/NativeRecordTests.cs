using System;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    // The listing and versions record the native side hands over, read within their bounds.
    [TestFixture]
    public class NativeRecordTests : NimbexFixture
    {
        static readonly byte[] TwoEntries = { 2, 0, 0, 0, 0, 1, 0, 0, 0, (byte)'f', 1, 2, 0, 0, 0, (byte)'d', (byte)'r' };

        [Test]
        public void AListingGivesTheNamesOfOneKindInOrder()
        {
            CollectionAssert.AreEqual(new[] { "f" }, NimbexManager.ParseListing(TwoEntries, false));
            CollectionAssert.AreEqual(new[] { "dr" }, NimbexManager.ParseListing(TwoEntries, true));
            Assert.IsNull(NimbexManager.ParseListing(null, false));
        }

        [TestCase(new byte[] { 2, 0, 0 }, TestName = "a cut count")]
        [TestCase(new byte[] { 3, 0, 0, 0, 0, 1, 0, 0, 0, (byte)'f' }, TestName = "more entries than bytes")]
        [TestCase(new byte[] { 1, 0, 0, 0, 0, 9, 0, 0, 0, (byte)'f' }, TestName = "a name past the end")]
        [TestCase(new byte[] { 1, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff }, TestName = "a negative length")]
        public void AListingWhoseLengthsPassTheBufferIsReportedAndIgnored(byte[] listing)
        {
            LogCapture.Start();
            Assert.IsNull(NimbexManager.ParseListing(listing, false));
            StringAssert.Contains("passes the listing's " + listing.Length + " bytes; the listing was ignored", LogCapture.Stop());
        }

        // A record as the native side fills it, its blocks malloc'd so the reader's release frees them.
        static IntPtr Record(long count, int[] lengths)
        {
            int word = IntPtr.Size;
            IntPtr record = Marshal.AllocHGlobal(6 * word);
            IntPtr identifiers = Marshal.AllocHGlobal(word * Math.Max(1, lengths.Length));
            IntPtr lengthArray = Marshal.AllocHGlobal(4 * Math.Max(1, lengths.Length));
            IntPtr times = Marshal.AllocHGlobal(8 * Math.Max(1, lengths.Length));
            IntPtr conflicts = Marshal.AllocHGlobal(Math.Max(1, lengths.Length));
            for (int i = 0; i < lengths.Length; ++i)
            {
                Marshal.WriteIntPtr(identifiers, word * i, Marshal.AllocHGlobal(Math.Max(1, lengths[i])));
                Marshal.WriteInt32(lengthArray, 4 * i, lengths[i]);
                Marshal.WriteInt64(times, 8 * i, 0);
                Marshal.WriteByte(conflicts, i, 1);
            }
            Marshal.WriteIntPtr(record, 0, IntPtr.Zero);
            Marshal.WriteIntPtr(record, word, identifiers);
            Marshal.WriteIntPtr(record, 2 * word, lengthArray);
            Marshal.WriteIntPtr(record, 3 * word, times);
            Marshal.WriteIntPtr(record, 4 * word, conflicts);
            Marshal.WriteIntPtr(record, 5 * word, new IntPtr(count));
            return record;
        }

        [Test]
        public void AVersionsRecordIsReadAndReleased()
        {
            IntPtr record = Record(1, new[] { 3 });
            NimbexDocumentVersions? versions = NimbexVersionsRecord.Read(record);
            Marshal.FreeHGlobal(record);
            Assert.AreEqual(1, versions.Value.versions.Length);
            Assert.AreEqual(3, versions.Value.versions[0].identifier.Length);
            Assert.IsTrue(versions.Value.versions[0].isConflict);
        }

        [TestCase(-1, new int[0], "its count -1")]
        [TestCase(1, new[] { -4 }, "the length -4 of identifier 0")]
        public void AVersionsRecordOutOfBoundsIsReportedAndIgnored(long count, int[] lengths, string what)
        {
            IntPtr record = Record(count, lengths);
            LogCapture.Start();
            NimbexDocumentVersions? versions = NimbexVersionsRecord.Read(record);
            StringAssert.Contains(what + " is out of bounds; the versions record was ignored", LogCapture.Stop());
            Marshal.FreeHGlobal(record);
            Assert.IsNull(versions);
        }
    }
}
