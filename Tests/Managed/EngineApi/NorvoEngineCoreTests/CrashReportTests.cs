using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The reports are read once per run, so the whole story is one test.
    [TestFixture]
    public class CrashReportTests
    {
        static void Varint(List<byte> bytes, ulong value)
        {
            while (value >= 0x80)
            {
                bytes.Add((byte)(value | 0x80));
                value >>= 7;
            }
            bytes.Add((byte)value);
        }

        // A report as the crash reporter writes it: the format version, the system information with
        // the time, the reason and the end mark, encoded here by hand.
        static byte[] Report(long secondsSince1970, string reason)
        {
            var system = new List<byte> { 0x08 };
            Varint(system, (ulong)secondsSince1970);
            var bytes = new List<byte> { 0x08, 0x01, 0x12 };
            Varint(bytes, (ulong)system.Count);
            bytes.AddRange(system);
            byte[] text = Encoding.UTF8.GetBytes(reason);
            bytes.Add(0x32);
            Varint(bytes, (ulong)text.Length);
            bytes.AddRange(text);
            bytes.AddRange(new byte[] { 0x7D, 0x4E, 0x43, 0x52, 0x4B });
            return bytes.ToArray();
        }

        [Test]
        public void ReportsAreListedOldestFirstDamagedOnesLeftOutAndRemovedOnlyInsideTheirFolder()
        {
            string folder = Path.Combine(Application.temporaryCachePath, "CrashReports");
            Directory.CreateDirectory(folder);
            string outside = Path.Combine(Application.temporaryCachePath, "keep.txt");
            File.WriteAllText(outside, "not a report");
            File.WriteAllBytes(Path.Combine(folder, "newer"), Report(1609459200, "second crash"));
            File.WriteAllBytes(Path.Combine(folder, "older"), Report(1577836800, "first crash"));
            string damaged = Path.Combine(folder, "damaged");
            byte[] whole = Report(1577836800, "cut short");
            File.WriteAllBytes(damaged, new List<byte>(whole).GetRange(0, whole.Length - 2).ToArray());

            CrashReport[] reports = CrashReport.reports;
            Assert.AreEqual(2, reports.Length, "the damaged report is left out");
            StringAssert.Contains("Crash Reason:    first crash", reports[0].text);
            Assert.AreEqual(new System.DateTime(2020, 1, 1, 0, 0, 0), reports[0].time);
            StringAssert.Contains("Crash Reason:    second crash", CrashReport.lastReport.text);

            // An id that leaves the folder names no report.
            var method = typeof(CrashReport).GetMethod("RemoveReport",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            Assert.IsFalse((bool)method.Invoke(null, new object[] { "../keep.txt" }));
            Assert.IsTrue(File.Exists(outside));

            CrashReport.RemoveAll();
            CollectionAssert.IsEmpty(CrashReport.reports);
            Assert.IsNull(CrashReport.lastReport);
            CollectionAssert.AreEqual(new[] { damaged }, Directory.GetFiles(folder));
            File.Delete(damaged);
            File.Delete(outside);
        }
    }
}
