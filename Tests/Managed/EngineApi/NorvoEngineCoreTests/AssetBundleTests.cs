using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AssetBundleTests
    {
        static AssetBundle LoadBundle()
        {
            byte[] bytes = Bundles.Make(new[] { "assets/intro.txt", "assets/credits.txt" }, new[] { "Welcome", "Thanks" });
            Assert.IsNotNull(bytes);
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(bytes);
            Assert.IsNotNull(bundle, "the bundle loads");
            return bundle;
        }

        [Test]
        public void AssetsAreFoundByNameAndClass()
        {
            AssetBundle bundle = LoadBundle();
            try
            {
                Assert.IsTrue(bundle.Contains("Assets/Credits.TXT"));
                Assert.IsFalse(bundle.Contains("assets/missing.txt"));
                TextAsset credits = (TextAsset)bundle.Load("assets/credits.txt", typeof(TextAsset));
                Assert.AreEqual("Thanks", credits.text);
                Assert.AreEqual("Welcome", ((TextAsset)bundle.mainAsset).text);
                Assert.IsNull(bundle.Load("assets/credits.txt", typeof(GameObject)), "no asset of that class");
                Assert.AreEqual(2, bundle.LoadAll(typeof(TextAsset)).Length);
                CollectionAssert.IsEmpty(bundle.LoadAll(typeof(GameObject)));
                Assert.Throws<System.NullReferenceException>(() => bundle.Load("assets/credits.txt", null));
            }
            finally
            {
                bundle.Unload(true);
            }
        }

        [Test]
        public void UnloadingKeepsOrDestroysTheLoadedAssets()
        {
            AssetBundle keeping = LoadBundle();
            TextAsset kept = (TextAsset)keeping.Load("assets/intro.txt");
            keeping.Unload(false);
            Assert.IsFalse(keeping, "the bundle is gone");
            Assert.IsTrue(kept, "its loaded asset stays");
            Assert.AreEqual("Welcome", kept.text);
            Assert.Throws<System.NullReferenceException>(() => keeping.Contains("assets/intro.txt"));
            Object.DestroyImmediate(kept, true);

            AssetBundle destroying = LoadBundle();
            TextAsset dropped = (TextAsset)destroying.Load("assets/intro.txt");
            destroying.Unload(true);
            Assert.IsFalse(dropped, "its loaded asset goes with it");
        }

        // The loading thread takes the request in its own time; frames integrate it once run.
        static void WaitUntilDone(AsyncOperation operation)
        {
            var waited = System.Diagnostics.Stopwatch.StartNew();
            while (!operation.isDone && waited.Elapsed.TotalSeconds < 60)
            {
                Frames.Run(1);
                System.Threading.Thread.Sleep(1);
            }
            Assert.IsTrue(operation.isDone);
        }

        [Test]
        public void RequestsReadTheBundleAndItsAssets()
        {
            byte[] bytes = Bundles.Make(new[] { "assets/intro.txt", "assets/credits.txt" }, new[] { "Welcome", "Thanks" });
            AssetBundleCreateRequest creating = AssetBundle.CreateFromMemory(bytes);
            Assert.IsNotNull(creating);
            WaitUntilDone(creating);
            Assert.AreEqual(1.0f, creating.progress);
            AssetBundle bundle = creating.assetBundle;
            Assert.IsNotNull(bundle, "the request made the bundle");
            try
            {
                AssetBundleRequest loading = bundle.LoadAsync("Assets/Credits.txt", typeof(TextAsset));
                Assert.IsTrue(loading.isDone);
                Assert.AreEqual("Thanks", ((TextAsset)loading.asset).text);
                Assert.IsNull(bundle.LoadAsync("assets/missing.txt", typeof(TextAsset)).asset);
            }
            finally
            {
                bundle.Unload(true);
            }
        }

        [Test]
        public void BadBytesLoadNoBundle()
        {
            Assert.IsNull(AssetBundle.CreateFromMemoryImmediate(null));
            Assert.IsNull(AssetBundle.CreateFromMemory(null), "no request for no bytes");
            LogCapture.Start();
            Assert.IsNull(AssetBundle.CreateFromMemoryImmediate(new byte[] { 1, 2, 3 }));
            AssetBundleCreateRequest refused = AssetBundle.CreateFromMemory(new byte[] { 1, 2, 3 });
            StringAssert.Contains("Asset bundle is incomplete", LogCapture.Stop());
            Assert.IsTrue(refused.isDone, "a refused header ends the request at once");
            Assert.IsNull(refused.assetBundle);
            Assert.IsNull(AssetBundle.CreateFromFile("/nonexistent/bundle.norvo3d"));
        }
    }
}
