using System.Collections;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LocalizedContentLoaderTests : SceneFixture
    {
        [Test]
        public void AMissingObjectIsReportedAndTheStartUpWaitsForTheFrameThenTheUnloading()
        {
            GameObject holder = Make("Loader");
            holder.SetActive(false);
            LocalizedContentLoader loader = holder.AddComponent<LocalizedContentLoader>();
            loader.resourcePaths.Add("Nowhere/Sign");
            LogCapture.Start();
            holder.SetActive(true);
            StringAssert.Contains("no object at \"Nowhere/Sign\"", LogCapture.Stop());
            Assert.IsEmpty(loader.GetLoaded());

            IEnumerator routine = loader.UnloadRoutine();
            Assert.IsTrue(routine.MoveNext());
            Assert.IsInstanceOf<WaitForEndOfFrame>(routine.Current, "the frame first");
            Assert.IsTrue(routine.MoveNext());
            Assert.IsInstanceOf<AsyncOperation>(routine.Current, "then until the unloading has finished");
            Assert.IsFalse(routine.MoveNext());
        }
    }
}
