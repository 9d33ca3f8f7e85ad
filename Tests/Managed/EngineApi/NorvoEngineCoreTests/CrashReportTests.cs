using System.IO;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The reports are read once per run, so the whole story is one test.
    [TestFixture]
    public class CrashReportTests
    {
        [Test]
        public void ReportsAreListedOldestFirstAndRemovedOnlyInsideTheirFolder()
        {
            string folder = Path.Combine(Application.temporaryCachePath, "CrashReports");
            Directory.CreateDirectory(folder);
            string outside = Path.Combine(Application.temporaryCachePath, "keep.txt");
            File.WriteAllText(outside, "not a report");
            File.WriteAllText(Path.Combine(folder, "newer"), "second crash");
            File.WriteAllText(Path.Combine(folder, "older"), "first crash");
            File.SetLastWriteTimeUtc(Path.Combine(folder, "older"), new System.DateTime(2020, 1, 1, 0, 0, 0));
            File.SetLastWriteTimeUtc(Path.Combine(folder, "newer"), new System.DateTime(2021, 1, 1, 0, 0, 0));

            CrashReport[] reports = CrashReport.reports;
            Assert.AreEqual(2, reports.Length);
            Assert.AreEqual("first crash", reports[0].text);
            Assert.AreEqual(new System.DateTime(2020, 1, 1, 0, 0, 0), reports[0].time);
            Assert.AreEqual("second crash", CrashReport.lastReport.text);

            // An id that leaves the folder names no report.
            var method = typeof(CrashReport).GetMethod("RemoveReport",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            Assert.IsFalse((bool)method.Invoke(null, new object[] { "../keep.txt" }));
            Assert.IsTrue(File.Exists(outside));

            CrashReport.RemoveAll();
            CollectionAssert.IsEmpty(CrashReport.reports);
            Assert.IsNull(CrashReport.lastReport);
            CollectionAssert.IsEmpty(Directory.GetFiles(folder));
            File.Delete(outside);
        }
    }
}
