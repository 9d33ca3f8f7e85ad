using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class BuildSettingsTests : ToolkitFixture
    {
        static sp2dOutlineIsland Island(bool closed, params float[] xy)
        {
            var island = new sp2dOutlineIsland();
            island.closed = closed;
            island.points = new Vector2[xy.Length / 2];
            for (int i = 0; i < island.points.Length; ++i)
                island.points[i] = new Vector2(xy[2 * i], xy[2 * i + 1]);
            return island;
        }

        [Test]
        public void OutlineValidity()
        {
            Assert.IsTrue(Island(false, 0, 0, 1, 0).IsValid());
            Assert.IsFalse(Island(true, 0, 0, 1, 0).IsValid());
            Assert.IsTrue(Island(true, 0, 0, 1, 0, 1, 1).IsValid());
            Assert.IsFalse(Island(false, 0, 0).IsValid());
        }

        [Test]
        public void OutlinesCompareWithinTheVectorTolerance()
        {
            sp2dOutlineIsland a = Island(true, 0, 0, 1, 0, 1, 1);
            Assert.IsTrue(a.CompareTo(Island(true, 0, 0, 1.000001f, 0, 1, 1)));
            Assert.IsFalse(a.CompareTo(Island(true, 0, 0, 1.01f, 0, 1, 1)));
            Assert.IsFalse(a.CompareTo(Island(false, 0, 0, 1, 0, 1, 1)));
            var copy = new sp2dOutlineIsland();
            copy.CopyFrom(a);
            Assert.AreNotSame(a.points, copy.points);
            Assert.IsTrue(a.CompareTo(copy));
        }

        [Test]
        public void SpriteSettingsCloneDeeply()
        {
            var settings = new sp2dSpriteBuildSettings();
            settings.name = "hero";
            settings.colliderIslands = new sp2dOutlineIsland[] { Island(true, 0, 0, 1, 0, 1, 1) };
            settings.regions.Add(new sp2dBuildRegionEntry());
            sp2dSpriteBuildSettings clone = settings.Clone();
            Assert.IsTrue(settings.CompareTo(clone));
            Assert.AreNotSame(settings.colliderIslands[0], clone.colliderIslands[0]);
            Assert.AreEqual(0, clone.geometryIslands.Length, "an absent array copies as an empty one");
            clone.regions[0].angle = 1;
            Assert.IsFalse(settings.CompareTo(clone));
        }

        sp2dSpriteCollectionSource MakeSource(int version)
        {
            var source = Make("Source").AddComponent<sp2dSpriteCollectionSource>();
            source.version = version;
            source.legacyTargetOrthoSize = 4;
            source.legacyTargetHeight = 480;
            source.sprites = new sp2dSpriteBuildSettings[] { new sp2dSpriteBuildSettings() };
            return source;
        }

        [Test]
        public void AVersion4SourceIsLeftAlone()
        {
            sp2dSpriteCollectionSource source = MakeSource(4);
            LogCapture.Start();
            source.Upgrade();
            Assert.AreEqual("", LogCapture.Stop());
            Assert.AreEqual(1, source.sizeSettings.kind);
        }

        [Test]
        public void AVersion2SourceMovesItsTexturesWhenTheCountsMatch()
        {
            sp2dSpriteCollectionSource source = MakeSource(2);
            var texture = new Texture2D(2, 2);
            source.SetLegacyTextures(new Texture[] { texture });
            LogCapture.Start();
            source.Upgrade();
            StringAssert.Contains("from version 2", LogCapture.Stop());
            Assert.AreSame(texture, source.sprites[0].texture);
            Assert.IsNull(source.GetLegacyTextures());
            Assert.AreEqual(0, source.sizeSettings.kind);
            Assert.AreEqual(480f, source.sizeSettings.height);
            Assert.AreEqual(4f, source.sizeSettings.orthoSize);
            Assert.AreEqual(4, source.version);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void AVersion2SourceKeepsTexturesWhenTheCountsDiffer()
        {
            sp2dSpriteCollectionSource source = MakeSource(2);
            var textures = new Texture[2];
            source.SetLegacyTextures(textures);
            source.Upgrade();
            Assert.AreSame(textures, source.GetLegacyTextures());
            Assert.AreEqual(4, source.version);
        }
    }
}
