using System;
using System.IO;
using System.Text;
using NUnit.Framework;
using NorvoEngine;
using Persistence.Cloud;

namespace NorvoTests
{
    // A fresh cloud plug-in per test: a local cloud on a container of the test's own, the manager's
    // state as in a new process, and a system description that has the plug-in (Supported) or not.
    public class NimbexFixture
    {
        protected const string SupportedSystem = "Linux 6.1.0";
        protected const string UnsupportedSystem = "Windows 10";

        protected string folder;
        protected string container;

        protected virtual string SystemDescription { get { return SupportedSystem; } }

        [SetUp]
        public void StartCloud()
        {
            folder = Path.Combine(Path.GetTempPath(), "norvo_nimbex_" + Guid.NewGuid().ToString("N"));
            container = folder + "/Cloud";
            Directory.CreateDirectory(folder);
            LocalCloud.Install(container);
            string description = SystemDescription;
            NimbexManager.ResetForTests(() => description);
        }

        [TearDown]
        public void EndCloud()
        {
            LocalCloud.Drain();
            NimbexManager.ResetForTests(null);
            LocalCloud.Install(folder + "/Ended");
            Directory.Delete(folder, true);
        }

        // Frames until the operation finishes, the local cloud's worker done before each.
        protected static NimbexDocumentOperation Finish(NimbexDocumentOperation operation)
        {
            for (int frame = 0; frame < 20 && !operation.finished; ++frame)
            {
                LocalCloud.Drain();
                Frames.Run(1);
            }
            Assert.IsTrue(operation.finished, "the operation finishes");
            return operation;
        }

        protected static void Step(int frames)
        {
            for (int frame = 0; frame < frames; ++frame)
            {
                LocalCloud.Drain();
                Frames.Run(1);
            }
        }

        protected static byte[] Bytes(string text) { return Encoding.UTF8.GetBytes(text); }
        protected static string Text(object bytes) { return Encoding.UTF8.GetString((byte[])bytes); }

        protected string CloudFile(string path) { return container + "/Documents/" + path; }

        protected static void AssertError(NimbexDocumentError? expected, NimbexDocumentOperation operation, string what)
        {
            Assert.IsTrue(operation.finished, what + " finishes");
            Assert.AreEqual(expected, operation.error, what);
            Assert.AreEqual(expected == null, operation.success, what + " success");
        }
    }
}
