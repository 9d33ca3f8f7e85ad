using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LODGroupTests : SceneFixture
    {
        SpriteRenderer MakeSprite(string name, Transform parent, Vector3 position)
        {
            var renderer = Make(name, parent).AddComponent<SpriteRenderer>();
            renderer.transform.localPosition = position;
            // 200×100 pixels at 100 to the unit: a 2×1 box around the pivot.
            renderer.sprite = Sprite.Create(new Texture2D(200, 100), new Rect(0, 0, 200, 100), new Vector2(0.5f, 0.5f));
            return renderer;
        }

        static LOD[] Levels(params float[] heights)
        {
            var lods = new LOD[heights.Length];
            for (int i = 0; i < heights.Length; ++i)
                lods[i] = new LOD(heights[i], new Renderer[0]);
            return lods;
        }

        [Test]
        public void SettingLevelsReplacesThemAndFitsTheSphereAroundTheirRenderers()
        {
            LODGroup group = Make("Group").AddComponent<LODGroup>();
            SpriteRenderer near = MakeSprite("Near", group.transform, new Vector3(3, 0, 0));
            SpriteRenderer far = MakeSprite("Far", group.transform, new Vector3(3, 0, 0));
            group.SetLODS(new[] { new LOD(0.5f, new Renderer[] { near, null }), new LOD(0.1f, new Renderer[] { far }) });
            Assert.AreEqual(2, group.lodCount);
            Assert.AreEqual(3.0f, group.localReferencePoint.x, 1e-5f);
            Assert.AreEqual(0.0f, group.localReferencePoint.y, 1e-5f);
            Assert.AreEqual(2.0f, group.size, 1e-5f);

            group.SetLODS(Levels(0.4f));
            Assert.AreEqual(1, group.lodCount);
            // No level lists a renderer with bounds: the unit sphere at the origin.
            Assert.AreEqual(Vector3.zero, group.localReferencePoint);
            Assert.AreEqual(1.0f, group.size);
        }

        [Test]
        public void TheSphereAndTheEnabledFlagReadBack()
        {
            LODGroup group = Make("Group").AddComponent<LODGroup>();
            group.localReferencePoint = new Vector3(1, 2, 3);
            group.size = 4.5f;
            group.enabled = false;
            Assert.AreEqual(new Vector3(1, 2, 3), group.localReferencePoint);
            Assert.AreEqual(4.5f, group.size);
            Assert.IsFalse(group.enabled);
            group.enabled = true;
            Assert.IsTrue(group.enabled);
        }

        // Heights are clamped into 0..1 before each must fall below the one before it.
        [TestCase(new[] { 0.6f, 0.6f })]
        [TestCase(new[] { 1.5f, 1.2f })]
        [TestCase(new[] { -0.5f, 0.3f })]
        [TestCase(new[] { 0.2f, 0.5f, 0.1f })]
        public void AHeightThatDoesNotFallKeepsTheOldLevels(float[] heights)
        {
            LODGroup group = Make("Group").AddComponent<LODGroup>();
            group.SetLODS(Levels(0.9f, 0.5f, 0.2f, 0.1f));
            LogCapture.Start();
            group.SetLODS(Levels(heights));
            StringAssert.Contains("SetLODs: Attempting to set LOD where the screen relative size is greater then or " +
                                      "equal to a higher detail LOD level.",
                                  LogCapture.Stop());
            Assert.AreEqual(4, group.lodCount);
        }

        [Test]
        public void MoreThanEightLevelsAreClampedToTheFirstEight()
        {
            LODGroup group = Make("Group").AddComponent<LODGroup>();
            LogCapture.Start();
            group.SetLODS(Levels(1.5f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f));
            StringAssert.Contains("SetLODs: Attempting to set more then the maximum number of LODS (8) clamping",
                                  LogCapture.Stop());
            Assert.AreEqual(8, group.lodCount);
        }

        [Test]
        public void ForcingALevelPastTheLastWarnsAndNegativeClearsQuietly()
        {
            LODGroup group = Make("Group").AddComponent<LODGroup>();
            group.SetLODS(Levels(0.5f, 0.2f));
            LogCapture.Start();
            group.ForceLOD(1);
            group.ForceLOD(-1);
            Assert.AreEqual("", LogCapture.Stop());
            LogCapture.Start();
            group.ForceLOD(2);
            StringAssert.Contains("SetLODs: Attempting to force a LOD outside the number available LODs", LogCapture.Stop());
        }

        [Test]
        public void AGoneGroupRaisesNullReference()
        {
            GameObject owner = Make("Group");
            LODGroup group = owner.AddComponent<LODGroup>();
            NorvoEngine.Object.DestroyImmediate(group);
            Assert.Throws<System.NullReferenceException>(() => { var n = group.lodCount; });
            Assert.Throws<System.NullReferenceException>(() => group.SetLODS(Levels(0.5f)));
        }
    }
}
