using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Dirty flags, the update queue, the tint pass and the legacy settings of text meshes.
    [TestFixture]
    public class TextMeshTests : TextFixture
    {
        static int Pending() { return sp2dTextMeshUpdateQueue.GetInstance().pending.Count; }

        static Mesh MeshOf(sp2dTextMesh text) { return text.GetComponent<MeshFilter>().sharedMesh; }

        [Test]
        public void SettersInOneFrameQueueOnceAndRebuildWithAllChanges()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            int before = Pending();
            text.SetText("ab");
            text.SetText("abc");
            text.SetColor(Color.red);
            Assert.AreEqual(before + 1, Pending());
            Assert.AreEqual(sp2dTextMesh.DirtyText | sp2dTextMesh.DirtyColors, text.dirtyFlags);
            Frames.Run(1);
            Assert.AreEqual(0, text.dirtyFlags);
            Mesh mesh = MeshOf(text);
            Assert.AreEqual(30f, mesh.vertices[4 * 2 + 1].x, 1e-5f, "third glyph's right edge");
            Assert.AreEqual(new Color32(255, 0, 0, 255), mesh.colors32[0]);
        }

        // A copy of a built text (an entry cloned from a template, say) draws its own text, and the two
        // change apart.
        [Test]
        public void ACopyOfABuiltTextHasAMeshOfItsOwn()
        {
            sp2dTextMesh original = MakeTextMesh(MakeFont(), "a");
            Mesh originalMesh = MeshOf(original);
            var copy = ((GameObject)Object.Instantiate(original.gameObject)).GetComponent<sp2dTextMesh>();
            Assert.AreNotSame(originalMesh, MeshOf(copy));
            copy.SetText("aaa");
            original.SetText("aa");
            Frames.Run(1);
            Assert.AreSame(originalMesh, MeshOf(original));
            Assert.AreEqual(30f, MeshOf(copy).vertices[4 * 2 + 1].x, 1e-5f, "the copy's third glyph");
            Assert.AreEqual("aa", original.GetFormattedText());
            Assert.AreEqual(20f, MeshOf(original).vertices[4 * 1 + 1].x, 1e-5f, "the original's second glyph");
            Object.DestroyImmediate(copy.gameObject);
        }

        [Test]
        public void UnchangedSpacingAndWrapSettersDoNotQueue()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            int before = Pending();
            text.SetFormatting(false);
            text.SetWrapWidth(0);
            text.SetCharacterSpacing(0);
            text.SetLineSpacing(0);
            Assert.AreEqual(before, Pending());
            text.SetText("a");
            Assert.AreEqual(before + 1, Pending(), "the same text still marks");
        }

        [Test]
        public void CommitAllPendingRebuildsEveryQueuedMesh()
        {
            sp2dBitmapFont font = MakeFont();
            sp2dTextMesh first = MakeTextMesh(font, "a"), second = MakeTextMesh(font, "a");
            first.SetText("aa");
            second.SetText("aaa");
            first.CommitAllPending();
            Assert.AreEqual(0, Pending());
            Assert.AreEqual("aaa", second.GetFormattedText());
            Assert.AreEqual(0, second.dirtyFlags);
        }

        [TestCase(true, 127, 127, TestName = "PremultipliedAlphaScalesTheChannels")]
        [TestCase(false, 255, 127, TestName = "StraightAlphaKeepsTheChannels")]
        public void HalfAlphaTint(bool premultiplied, int channel, int alpha)
        {
            sp2dBitmapFont font = MakeFont();
            font.premultipliedAlpha = premultiplied;
            sp2dTextMesh text = MakeTextMesh(font, "a");
            text.SetColor(new Color(1, 1, 1, 0.5f));
            text.CommitAllPending();
            Assert.AreEqual(new Color32((byte)channel, (byte)channel, (byte)channel, (byte)alpha), MeshOf(text).colors32[0]);
        }

        [Test]
        public void AGradientColoursTheUpperEdgeAndTheLowerEdge()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            text.SetColor(Color.red);
            text.SetColor2(Color.blue);
            text.SetGradientEnabled(true);
            text.CommitAllPending();
            Color32[] colors = MeshOf(text).colors32;
            Assert.AreEqual(new Color32(255, 0, 0, 255), colors[0]);
            Assert.AreEqual(new Color32(255, 0, 0, 255), colors[1]);
            Assert.AreEqual(new Color32(0, 0, 255, 255), colors[2]);
            Assert.AreEqual(new Color32(0, 0, 255, 255), colors[3]);
        }

        [Test]
        public void AChannelPackedFontIgnoresTheColours()
        {
            sp2dBitmapFont font = MakeFont();
            font.packedChannels = true;
            font.charTable['a'].channel = 1;
            sp2dTextMesh text = MakeTextMesh(font, "a");
            text.SetColor(Color.red);
            text.CommitAllPending();
            Assert.AreEqual(new Color32(0, 255, 0, 0), MeshOf(text).colors32[0]);
        }

        // A full build writes into the buffers it already has: nothing of the text before it stays, and a
        // font no longer packed tints into a buffer of its own, so the next tint starts from the glyphs'
        // own colours again.
        [Test]
        public void AFullRebuildLeavesNothingOfTheOldTextOrItsTint()
        {
            sp2dBitmapFont font = MakeFont();
            font.packedChannels = true;
            sp2dTextMesh text = MakeTextMesh(font, "abcd");
            font.packedChannels = false;
            text.SetText("a");
            text.SetColor(new Color(1f, 1f, 1f, 0.5f));
            text.Rebuild(true);
            Mesh mesh = MeshOf(text);
            for (int v = 4; v < 16; ++v)
                Assert.AreEqual(Vector3.zero, mesh.vertices[v], "vertex " + v + ": the old text's glyphs are gone");
            Assert.Less(mesh.colors32[0].a, 255, "half alpha");
            text.SetColor(Color.white);
            text.CommitAllPending();
            Assert.AreEqual(255, MeshOf(text).colors32[0].a, "white again, not half alpha twice");
        }

        [Test]
        public void MoreCharactersThanTheMaximumShowOnlyTheFirst()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            text.SetMaxCharacters(2);
            text.SetText("abcd");
            text.CommitAllPending();
            Mesh mesh = MeshOf(text);
            Assert.AreEqual(8, mesh.vertexCount);
            Assert.AreEqual(20f, mesh.vertices[7].x, 1e-5f);
        }

        [Test]
        public void LegacyDataIsCopiedOnceOnFirstAccess()
        {
            GameObject holder = Make("Legacy");
            var text = holder.AddComponent<sp2dTextMesh>();
            text.settings.upgradeVersion = 0;
            text.legacyText = "old";
            text.legacyMaxCharacters = 40;
            Assert.AreEqual("old", text.GetText());
            Assert.AreEqual(40, text.GetMaxCharacters());
            text.legacyText = "older";
            Assert.AreEqual("old", text.GetText());
            Assert.AreEqual(1, text.settings.upgradeVersion);
        }

        [Test]
        public void AMeshWhoseFlushFoundNoFontShowsOnceAFontIsSet()
        {
            GameObject holder = Make("Late");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var text = holder.AddComponent<sp2dTextMesh>();
            text.SetText("ab");
            text.CommitAllPending();
            Assert.IsNull(MeshOf(text));
            text.SetFont(MakeFont());
            Assert.AreEqual(1, Pending());
            text.CommitAllPending();
            Assert.IsNotNull(MeshOf(text));
            Assert.AreEqual(20f, MeshOf(text).vertices[5].x, 1e-5f);
        }

        [Test]
        public void AGradientIndexOnAFontWithoutGradientsStaysZero()
        {
            sp2dBitmapFont font = MakeFont();
            sp2dTextMesh text = MakeTextMesh(font, "a");
            font.gradientCount = 0;
            text.SetGradientIndex(3);
            Assert.AreEqual(0, text.GetGradientIndex());
            font.gradientCount = 2;
            text.SetGradientIndex(-3);
            Assert.AreEqual(-1, text.GetGradientIndex());
        }

        [Test]
        public void BoundsForAStringFollowTheAnchor()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            Bounds bounds = text.EstimateBoundsForString("ab");
            AreNear(new Vector3(10, 6, 0), bounds.center, 1e-5f, "centre");
            AreNear(new Vector3(20, 12, 0), bounds.size, 1e-5f, "size");
        }

        [Test]
        public void PixelSizeFollowsTheGameCameraAndKeepsMirroring()
        {
            GameObject holder = Make("Game Camera");
            holder.AddComponent<Camera>().cullingMask = -1;
            var gameCamera = holder.AddComponent<World.GameCamera>();
            gameCamera.settings.pixelsPerMeter = 50;
            sp2dBitmapFont font = MakeFont();
            font.inverseOrthoSize = 2;
            font.targetHalfHeight = 3;
            sp2dTextMesh text = MakeTextMesh(font, "a");
            text.SetScale(new Vector3(-1, 1, 1));
            text.ScaleToPixelSize();
            AreNear(new Vector3(-0.12f, 0.12f, 0.12f), text.GetScale(), 1e-6f, "scale");
        }

        [Test]
        public void AnOldFontLogsWhenSizedToPixels()
        {
            GameObject holder = Make("Game Camera");
            holder.AddComponent<Camera>().cullingMask = -1;
            holder.AddComponent<World.GameCamera>();
            sp2dBitmapFont font = MakeFont();
            font.formatVersion = 0;
            sp2dTextMesh text = MakeTextMesh(font, "a");
            LogCapture.Start();
            text.ScaleToPixelSize();
            StringAssert.Contains("too old for pixel-perfect sizing", LogCapture.Stop());
        }

        [Test]
        public void VisibleCharactersSkipStyleCodesAndNewlines()
        {
            sp2dTextMesh text = MakeTextMesh(MakeFont(), "a");
            text.SetInlineStyles(true);
            text.SetText("^cf00fab\n^^c");
            Assert.AreEqual(4, text.CountVisibleCharacters());
        }
    }
}
