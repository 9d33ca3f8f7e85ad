using System;
using System.IO;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class CachingIndexAndLogWriterTests
    {
        // One element per cache folder on disk, read again after a named cache is cleaned.
        [Test]
        public void TheIndexListsTheCacheFoldersOnDisk()
        {
            string library = Path.GetDirectoryName(Application.temporaryCachePath.TrimEnd('/'));
            string root = Path.Combine(library, "NorvoCache");
            string probe = Path.Combine(root, "IndexProbe");
            Directory.CreateDirectory(probe);
            Directory.CreateDirectory(Path.Combine(root, "IndexStale"));
            try
            {
                Assert.IsTrue(Caching.CleanNamedCache("IndexStale"));
                CacheIndex[] index = Caching.index;
                CacheIndex found = Array.Find(index, entry => entry.name == "IndexProbe");
                Assert.AreEqual("IndexProbe", found.name, "folders: " + index.Length);
                Assert.AreEqual(0, found.bytesUsed);
                Assert.Greater(found.expires, 0);
                Assert.IsFalse(Array.Exists(index, entry => entry.name == "IndexStale"));
            }
            finally
            {
                Directory.Delete(probe, true);
            }
        }

        [Test]
        public void ConsoleOutputReachesTheEngineLogOnceTheWriterIsInstalled()
        {
            TextWriter previous = Console.Out;
            try
            {
                NorvoLogWriter.Init();
                LogCapture.Start();
                Console.Write('x');
                Console.WriteLine("through the log");
                string printed = LogCapture.Printed();
                LogCapture.Stop();
                StringAssert.Contains("xthrough the log" + Environment.NewLine, printed);
                Assert.AreEqual("utf-8", new NorvoLogWriter().Encoding.WebName);
            }
            finally
            {
                Console.SetOut(previous);
            }
        }
    }
}
