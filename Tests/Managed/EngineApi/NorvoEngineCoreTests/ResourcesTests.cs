using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ResourcesTests : SceneFixture
    {
        [Test]
        public void LoadIgnoresTheCaseOfThePath()
        {
            GameObject crate = Make("Crate");
            Assert.IsTrue(ResourceEntries.Add("props/crate", crate));
            Assert.AreSame(crate, Resources.Load("Props/CRATE"));
            Assert.AreSame(crate, Resources.Load<GameObject>("props/crate"));
            Assert.IsNull(Resources.Load("props/crates"));
        }

        [Test]
        public void LoadOfAComponentTypeFindsItOnTheStoredGameObject()
        {
            GameObject lamp = Make("Lamp");
            ResourceEntries.Add("props/lamp", lamp);
            Assert.AreSame(lamp.transform, Resources.Load("props/lamp", typeof(Transform)));
            Assert.IsNull(Resources.Load("props/lamp", typeof(TextAsset)), "nothing of the type under the path");
            Assert.Throws<System.NullReferenceException>(() => Resources.Load("props/lamp", null));
        }

        [Test]
        public void LoadAllTakesThePathAndTheFoldersBelowIt()
        {
            GameObject button = Make("Button"), panel = Make("Panel"), root = Make("Root");
            ResourceEntries.Add("ui/button", button);
            ResourceEntries.Add("uikit/panel", panel);
            ResourceEntries.Add("ui", root);
            CollectionAssert.AreEquivalent(new Object[] { root, button }, Resources.LoadAll("UI"));
            GameObject[] typed = Resources.LoadAll<GameObject>("ui");
            Assert.AreEqual(2, typed.Length);
            CollectionAssert.IsEmpty(Resources.LoadAll<GameObject>("nothing/here"));
            CollectionAssert.IsSubsetOf(new Object[] { root, button, panel }, Resources.LoadAll(""));
        }

        [Test]
        public void FindObjectsOfTypeAllSeesLiveObjects()
        {
            GameObject made = Make("Findable");
            CollectionAssert.Contains(Resources.FindObjectsOfTypeAll(typeof(GameObject)), made);
            CollectionAssert.Contains(Resources.FindObjectsOfTypeAll<Transform>(), made.transform);
            CollectionAssert.Contains(Object.FindObjectsOfTypeAll(typeof(GameObject)), made);
        }

        [Test]
        public void LoadAsyncIsDoneWithTheAssetOfItsType()
        {
            GameObject barrel = Make("Barrel");
            ResourceEntries.Add("props/barrel", barrel);
            ResourceRequest request = Resources.LoadAsync("Props/Barrel", typeof(Transform));
            Assert.IsTrue(request.isDone);
            Assert.AreEqual(1.0f, request.progress);
            Assert.AreSame(barrel.transform, request.asset);
            Assert.IsNull(Resources.LoadAsync<GameObject>("props/none").asset);
        }

        [Test]
        public void UnloadAssetRefusesSceneObjects()
        {
            GameObject kept = Make("Kept");
            LogCapture.Start();
            Resources.UnloadAsset(kept);
            StringAssert.Contains("UnloadAsset may only be used on individual assets", LogCapture.Stop());
            Assert.IsTrue(kept, "the game object stays");
            Resources.UnloadAsset(null);
        }

        [Test]
        public void EditorOnlyLoadsAnswerNull()
        {
            Assert.IsNull(Resources.LoadAssetAtPath("Assets/anything.prefab", typeof(Object)));
            Assert.IsNull(Resources.ConvertObjects<GameObject>(null));
        }

        [Test]
        public void UnloadingUnusedAssetsIsAnOperation()
        {
            AsyncOperation operation = Resources.UnloadUnusedAssets();
            Assert.IsNotNull(operation);
            // The loading thread takes the operation in its own time; frames integrate it once run.
            var waited = System.Diagnostics.Stopwatch.StartNew();
            while (!operation.isDone && waited.Elapsed.TotalSeconds < 60)
            {
                Frames.Run(1);
                System.Threading.Thread.Sleep(1);
            }
            Assert.IsTrue(operation.isDone);
            Assert.AreEqual(1.0f, operation.progress);
        }
    }
}
