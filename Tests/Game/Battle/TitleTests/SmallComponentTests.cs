using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SmallComponentTests : TitleFixture
    {
        const int kLeft = 276, kRight = 275, kUp = 273;

        [TearDown]
        public void LetGoOfKeys()
        {
            foreach (int key in new[] { kLeft, kRight, kUp })
                DeviceInput.Key(key, false);
        }

        [Test]
        public void FollowXYStaysWithoutATargetAndKeepsItsDepthWithOne()
        {
            GameObject follower = Make("Follower");
            follower.transform.position = new Vector3(5f, 6f, 7f);
            FollowXY follow = follower.AddComponent<FollowXY>();
            Step(3);
            Assert.AreEqual(new Vector3(5f, 6f, 7f), follower.transform.position);
            follow.target = Make("Target").transform;
            follow.target.position = new Vector3(-20f, 30f, 99f);
            Step(1);
            Assert.AreEqual(new Vector3(-20f, 30f, 7f), follower.transform.position);
        }

        [Test]
        public void ReparentOnStartMovesTheObjectSetsItsStateAndGoes()
        {
            Transform parent = Make("New parent").transform;
            GameObject moved = Make("Moved");
            ReparentOnStart reparent = moved.AddComponent<ReparentOnStart>();
            reparent.newParent = parent;
            reparent.activeAfter = false;
            Step(1);
            Assert.AreSame(parent, moved.transform.parent);
            Assert.IsFalse(moved.activeSelf);
            Assert.IsNull(moved.GetComponent<ReparentOnStart>());
        }

        KeyboardWalker MakeWalker()
        {
            GameObject walker = Make("Walker");
            Rigidbody2D body = walker.AddComponent<Rigidbody2D>();
            body.gravityScale = 0f;
            KeyboardWalker keys = walker.AddComponent<KeyboardWalker>();
            Step(1);
            return keys;
        }

        static void Hold(params int[] keys)
        {
            foreach (int key in new[] { kLeft, kRight, kUp })
                DeviceInput.Key(key, System.Array.IndexOf(keys, key) >= 0);
            Step(3);
        }

        [Test]
        public void TheWalkerFacesTheWayItWalksHorizontalFirst()
        {
            KeyboardWalker walker = MakeWalker();
            Assert.AreEqual("idle_down", walker.GetClipName());
            Hold(kUp, kRight);
            Assert.AreEqual(Direction.Right, walker.direction);
            Assert.AreEqual("walk_right", walker.GetClipName());
            Assert.AreEqual(new Vector2(46f, 46f), walker.GetComponent<Rigidbody2D>().velocity);
        }

        [Test]
        public void LeftAndRightTogetherStandIdleFacingTheLastDirection()
        {
            KeyboardWalker walker = MakeWalker();
            Hold(kLeft);
            Assert.AreEqual("walk_left", walker.GetClipName());
            Hold(kLeft, kRight);
            Assert.AreEqual("idle_left", walker.GetClipName());
            Assert.AreEqual(Vector2.zero, walker.GetComponent<Rigidbody2D>().velocity);
        }

        // Loads that finished at once, recording when activation was allowed.
        class RecordedLoad : SplashScreen.ISceneLoad
        {
            public readonly List<bool> allowed = new List<bool>();
            public bool allowSceneActivation { set { allowed.Add(value); } }
        }

        [Test]
        public void TheSplashLetsTheNextSceneInOnlyAfterItsFadeOut()
        {
            var load = new RecordedLoad();
            var asked = new List<string>();
            var original = SplashScreen.startLoad;
            SplashScreen.startLoad = name =>
            {
                asked.Add(name);
                return load;
            };
            try
            {
                SplashScreen splash = MakeSprite("Logo").gameObject.AddComponent<SplashScreen>();
                splash.logo = splash.GetComponent<SpriteToolkit.sp2dBaseSprite>();
                splash.logo.SetColor(new Color(1f, 1f, 1f, 0f));
                Step(1);
                CollectionAssert.AreEqual(new[] { SplashScreen.kNextScene }, asked);
                CollectionAssert.AreEqual(new[] { false }, load.allowed, "held back while loading runs");
                Step(Mathf.CeilToInt(1.5f / kFrame));
                Assert.AreEqual(1f, splash.logo.GetColor().a, 1e-3f, "faded in and held");
                Step(Mathf.CeilToInt(1.3f / kFrame));
                CollectionAssert.AreEqual(new[] { false }, load.allowed, "still fading out");
                Step(Mathf.CeilToInt(0.4f / kFrame));
                CollectionAssert.AreEqual(new[] { false, true }, load.allowed);
                Assert.AreEqual(0f, splash.logo.GetColor().a, 1e-3f);
            }
            finally
            {
                SplashScreen.startLoad = original;
            }
        }

        [Test]
        public void ASplashWhoseSceneCannotLoadSaysSoAndStillFades()
        {
            var original = SplashScreen.startLoad;
            SplashScreen.startLoad = name => null;
            try
            {
                LogCapture.Start();
                SplashScreen splash = MakeSprite("Logo").gameObject.AddComponent<SplashScreen>();
                splash.logo = splash.GetComponent<SpriteToolkit.sp2dBaseSprite>();
                Step(Mathf.CeilToInt(3.5f / kFrame));
                StringAssert.Contains("cannot be loaded", LogCapture.Stop());
                Assert.AreEqual(0f, splash.logo.GetColor().a, 1e-3f);
            }
            finally
            {
                SplashScreen.startLoad = original;
            }
        }

        [Test]
        public void TheSceneLoaderRefusesNoSceneAndLetsGoOfAnUnloadableOne()
        {
            LogCapture.Start();
            SceneLoader.LoadLevel("");
            StringAssert.Contains("no scene to load", LogCapture.Stop());
            var original = SceneLoader.startLoad;
            SceneLoader.startLoad = name => null;
            try
            {
                SceneLoader.nextScene = "Nowhere";
                Make("Loader").AddComponent<SceneLoader>();
                Assert.IsNotNull(SceneLoader.GetInstance(), "there while its load runs");
                LogCapture.Start();
                Step(1);
                StringAssert.Contains("the scene 'Nowhere' cannot be loaded", LogCapture.Stop());
                Assert.IsNull(SceneLoader.GetInstance());
            }
            finally
            {
                SceneLoader.startLoad = original;
                SceneLoader.ResetForTests();
            }
        }

        [Test]
        public void TheSceneLoaderHandsTheToolkitInputBackWhenItsLoadEnds()
        {
            var original = SceneLoader.startLoad;
            SceneLoader.startLoad = name => null;
            sp2dUIManager ui = sp2dUIManager.Instance;
            try
            {
                ui.InputEnabled = false; // as the title leaves it when a level is chosen
                SceneLoader.nextScene = "Nowhere";
                Make("Loader").AddComponent<SceneLoader>();
                Assert.IsFalse(ui.InputEnabled, "still off while the load runs");
                LogCapture.Start();
                Step(1);
                LogCapture.Stop();
                Assert.IsNull(SceneLoader.GetInstance());
                Assert.IsTrue(ui.InputEnabled);
            }
            finally
            {
                ui.InputEnabled = true;
                SceneLoader.startLoad = original;
                SceneLoader.ResetForTests();
            }
        }

        [Test]
        public void LoadingAnotherSceneLeavesTheWorldIdle()
        {
            var original = SceneLoader.loadLoadingScene;
            SceneLoader.loadLoadingScene = name => {};
            try
            {
                World.RoomArrivalTrigger.WorldBusy = true;
                SceneLoader.LoadLevel("Next");
                Assert.IsFalse(World.RoomArrivalTrigger.WorldBusy);
            }
            finally
            {
                SceneLoader.loadLoadingScene = original;
                SceneLoader.ResetForTests();
            }
        }
    }
}
