using System.Collections;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LocalizedContentLoaderTests : SceneFixture
    {
        class Runner : MonoBehaviour
        {
            public bool done;

            public IEnumerator RunToEnd(IEnumerator routine)
            {
                yield return StartCoroutine(routine);
                done = true;
            }
        }

        [Test]
        public void AMissingObjectIsReportedAndTheStartUpUnloadingEnds()
        {
            GameObject holder = Make("Loader");
            holder.SetActive(false);
            LocalizedContentLoader loader = holder.AddComponent<LocalizedContentLoader>();
            loader.resourcePaths.Add("Nowhere/Sign");
            LogCapture.Start();
            holder.SetActive(true);
            StringAssert.Contains("no object at \"Nowhere/Sign\"", LogCapture.Stop());
            Assert.IsEmpty(loader.GetLoaded());

            Runner runner = Make("Runner").AddComponent<Runner>();
            runner.StartCoroutine(runner.RunToEnd(loader.UnloadRoutine()));
            Assert.IsFalse(runner.done, "waits for the end of the frame first");
            for (int i = 0; i < 30 && !runner.done; ++i)
                Frames.Run(1, 0.05f);
            Assert.IsTrue(runner.done, "ends once the unloading has finished");
        }
    }
}
