using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The managed text generator over a scripted (static) font of ten-pixel glyphs.
    [TestFixture]
    public class TextGeneratorTests
    {
        Font font;

        [SetUp]
        public void MakeFont()
        {
            font = new Font("Glyphs");
            var glyphs = new List<CharacterInfo>();
            foreach (char c in "abcdefghijklmnopqrstuvwxyz ")
            {
                var info = new CharacterInfo();
                info.index = c;
                info.uv = new Rect(0, 0, 0.1f, 0.1f);
                info.vert = new Rect(0, 0, 10, -10);
                info.width = 10;
                glyphs.Add(info);
            }
            font.characterInfo = glyphs.ToArray();
        }

        [TearDown]
        public void DestroyFont() { NorvoEngine.Object.DestroyImmediate(font); }

        // The built-in dynamic font, for layouts that need line heights.
        static Font DynamicFont()
        {
            var dynamicFont = Resources.GetBuiltinResource<Font>("Arial.ttf");
            if (dynamicFont == null)
                Assert.Ignore("no built-in font in this data folder");
            return dynamicFont;
        }

        TextGenerationSettings Settings()
        {
            var settings = new TextGenerationSettings();
            settings.font = font;
            settings.color = new Color(0.5f, 0.5f, 0.5f, 1);
            settings.lineSpacing = 1;
            settings.extents = new Vector2(200, 100);
            return settings;
        }

        static bool Regenerates(TextGenerator generator, string text, TextGenerationSettings settings)
        {
            FieldInfo cached = typeof(TextGenerator).GetField("vertsCached", BindingFlags.NonPublic | BindingFlags.Instance);
            cached.SetValue(generator, true);
            generator.Populate(text, settings);
            return !(bool)cached.GetValue(generator);
        }

        [Test]
        public void EqualRequestsGenerateOnceAndTheSettingsThatMatterRegenerate()
        {
            var generator = new TextGenerator();
            TextGenerationSettings settings = Settings();
            Assert.IsTrue(Regenerates(generator, "abc", settings));
            TextGenerationSettings close = settings;
            close.color = new Color(0.5f + 0.2f / 255, 0.5f, 0.5f, 1); // both 127 as bytes
            Assert.IsFalse(Regenerates(generator, "abc", close), "colours within one 8-bit step");
            Assert.IsFalse(Regenerates(generator, "abc", settings));

            TextGenerationSettings beyond = settings;
            beyond.generateBeyondExtents = true;
            Assert.IsTrue(Regenerates(generator, "abc", beyond), "generateBeyondExtents alone");
            Assert.IsTrue(Regenerates(generator, "abd", beyond), "another string");
            generator.Invalidate();
            Assert.IsTrue(Regenerates(generator, "abd", beyond), "after Invalidate");
            generator.Dispose();
        }

        [Test]
        public void AStaticFontWarnsOnceAboutItsSizeAndLaysOutAtItsOwn()
        {
            var generator = new TextGenerator();
            TextGenerationSettings settings = Settings();
            settings.fontSize = 12;
            LogCapture.Start();
            generator.Populate("abc", settings);
            generator.Populate("abc", settings);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, Count(log, "only supported for dynamic fonts"), log);
            Assert.AreEqual(0, generator.fontSizeUsedForBestFit);
            Assert.AreEqual(12, settings.fontSize, "the caller's settings are left as given");
            generator.Dispose();
        }

        static int Count(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at >= 0; at = text.IndexOf(part, at + 1))
                count++;
            return count;
        }

        [Test]
        public void TheOutputListsFollowTheLayout()
        {
            var generator = new TextGenerator();
            Assert.IsTrue(generator.Populate("abc", Settings()));
            Assert.AreEqual(generator.vertexCount, generator.verts.Count);
            Assert.GreaterOrEqual(generator.vertexCount, 12);
            Assert.AreEqual(generator.characterCount, generator.characters.Count);
            Assert.AreEqual(1, generator.lineCount);
            Assert.AreSame(generator.verts, generator.verts);
            Assert.AreEqual(generator.vertexCount, generator.GetVerticesArray().Length);
            Assert.AreEqual(generator.lineCount, generator.GetLinesArray().Length);

            var longer = new List<UIVertex>(new UIVertex[100]);
            UIVertex[] before = (UIVertex[])typeof(List<UIVertex>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(longer);
            generator.GetVertices(longer);
            Assert.AreEqual(generator.vertexCount, longer.Count);
            Assert.AreSame(before, typeof(List<UIVertex>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(longer));

            var ex = Assert.Throws<ArgumentException>(() => generator.GetLines(null));
            Assert.AreEqual("The results list cannot be null", ex.Message);
            generator.Dispose();
        }

        [Test]
        public void VisibleCharactersLeaveOutTheClosingQuad()
        {
            var generator = new TextGenerator();
            Assert.AreEqual(0, generator.characterCountVisible, "nothing generated yet");
            generator.Populate("abc", Settings());
            Assert.AreEqual(Math.Min(3, Math.Max(0, (generator.vertexCount - 4) / 4)), generator.characterCountVisible);
            generator.Populate("", Settings());
            Assert.AreEqual(0, generator.characterCountVisible);
            generator.Dispose();
        }

        [Test]
        public void PreferredHeightKeepsWrappingAndWidthDoesNot()
        {
            var generator = new TextGenerator();
            TextGenerationSettings wide = Settings();
            wide.font = DynamicFont();
            wide.fontSize = 16;
            float oneLine = generator.GetPreferredHeight("abcd", wide);
            float width = generator.GetPreferredWidth("abcd efgh ijkl", wide);
            TextGenerationSettings narrow = wide;
            narrow.extents = new Vector2(width / 2, 10);
            float wrapped = generator.GetPreferredHeight("abcd efgh ijkl", narrow);
            Assert.Greater(oneLine, 0);
            Assert.Greater(wrapped, oneLine * 1.5f, "wrapped onto more lines");
            Assert.AreEqual(width, generator.GetPreferredWidth("abcd efgh ijkl", narrow), 0.5f, "width never wraps");
            generator.Dispose();
        }

        [Test]
        public void WithoutAFontNothingIsLaidOut()
        {
            var generator = new TextGenerator();
            TextGenerationSettings settings = Settings();
            settings.font = null;
            Assert.IsFalse(generator.Populate("abc", settings));
            Assert.AreEqual(0, generator.vertexCount);
            Assert.AreEqual(0, generator.lineCount);
            Assert.AreEqual(0, generator.characterCountVisible);
            generator.Dispose();
        }

        [Test]
        public void ADisposedGeneratorRaisesGetRefAndASecondDisposeDoesNothing()
        {
            var generator = new TextGenerator();
            generator.Dispose();
            generator.Dispose();
            var ex = Assert.Throws<NullReferenceException>(() => { int n = generator.vertexCount; });
            Assert.AreEqual("GetRef", ex.Message);
        }

        [Test]
        public void GeneratorsLeftToTheCollectorAreFreedByTheFinalizer()
        {
            for (int i = 0; i < 200; i++)
                new TextGenerator().Populate("abc", Settings());
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
        }
    }
}
