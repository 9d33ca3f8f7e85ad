using System;
using System.Diagnostics;
using System.Threading;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Procedural materials the host makes (scripts get them only from data).
    static class ProceduralFixtures
    {
        // A checker package's material with inputs "$outputsize", "$randomseed", "level" and one output
        // "Checker_Diffuse" of the given format (1 raw), awoken and queued for generation.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ProceduralMaterial Create(int format, bool readable);
    }

    [TestFixture]
    public class ProceduralMaterialTests
    {
        // The generation thread runs at the lowest priority: on a loaded machine it may take a while.
        static readonly TimeSpan kPatience = TimeSpan.FromSeconds(30);

        static void FramesUntil(Func<bool> done)
        {
            Stopwatch clock = Stopwatch.StartNew();
            while (!done() && clock.Elapsed < kPatience)
            {
                Frames.Run(1);
                Thread.Sleep(1);
            }
        }

        static ProceduralTexture Generated(ProceduralMaterial material)
        {
            ProceduralTexture texture = material.GetGeneratedTexture("Checker_Diffuse");
            FramesUntil(() => texture.HasBeenGenerated());
            Assert.IsTrue(texture.HasBeenGenerated(), "generated");
            return texture;
        }

        // Frames until the generation system is done with the material.
        static void Settle(ProceduralMaterial material)
        {
            Frames.Run(1);
            FramesUntil(() => !material.isProcessing);
            Assert.IsFalse(material.isProcessing, "settled");
        }

        [TestCase(0, 1)]
        [TestCase(1, 2)]
        [TestCase(2, 3)]
        [TestCase(3, 3)]
        [TestCase(4, 0)]
        public void TheCacheSizeReadsAsItsBudgetStep(int size, int reads)
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, false);
            material.cacheSize = (ProceduralCacheSize)size;
            Assert.AreEqual(reads, (int)material.cacheSize);
            DestroyEngineObject(material);
        }

        [Test]
        public void InputsAreReadAndWrittenByNameWithNeutralValuesForUnknownNames()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, false);
            Generated(material);
            Assert.IsTrue(material.HasProceduralProperty("level"));
            Assert.IsFalse(material.HasProceduralProperty("Level"));
            // A linked material's changes wait for the rebuild asked for in the same frame.
            material.SetProceduralFloat("level", 0.5f);
            material.RebuildTextures();
            Settle(material);
            Assert.AreEqual(0.5f, material.GetProceduralFloat("level"));
            Assert.IsFalse(material.GetProceduralBoolean("level"), "0.5 is not above 0.5");
            material.SetProceduralBoolean("level", true);
            Settle(material);
            Assert.IsFalse(material.GetProceduralBoolean("level"), "dropped without a rebuild");
            material.SetProceduralBoolean("level", true);
            material.RebuildTextures();
            Settle(material);
            Assert.IsTrue(material.GetProceduralBoolean("level"));
            material.SetProceduralVector("$outputsize", new Vector4(3, 1, 0, 0));
            material.RebuildTextures();
            Settle(material);
            Assert.AreEqual(new Vector4(3, 1, 0, 0), material.GetProceduralVector("$outputsize"));
            Assert.AreEqual(0f, material.GetProceduralFloat("nothing"));
            Assert.AreEqual(-1, material.GetProceduralEnum("nothing"));
            Assert.IsNull(material.GetProceduralTexture("level"));
            material.CacheProceduralProperty("level", true);
            Assert.IsTrue(material.IsProceduralPropertyCached("level"));
            DestroyEngineObject(material);
        }

        [Test]
        public void DescriptionsListTheInputsInOrder()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, false);
            ProceduralPropertyDescription[] descriptions = material.GetProceduralPropertyDescriptions();
            Assert.AreEqual(3, descriptions.Length);
            Assert.AreEqual("$outputsize", descriptions[0].name);
            Assert.AreEqual("level", descriptions[2].label);
            Assert.AreEqual(0, descriptions[2].enumOptions.Length);
            Assert.IsFalse(descriptions[2].hasRange);
            DestroyEngineObject(material);
        }

        [Test]
        public void APresetReadBackKeepsTheLook()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, false);
            Generated(material);
            material.SetProceduralFloat("level", 0.25f);
            string preset = material.preset;
            StringAssert.StartsWith("<sbspresets formatversion=\"1.0\" count=\"1\">\n", preset);
            material.RebuildTextures();
            Settle(material);
            StringAssert.Contains("identifier=\"level\" uid=\"12\" type=\"0\" value=\"1.000000\"", preset,
                                  "the change waits for the rebuild");
            Assert.AreEqual(0.25f, material.GetProceduralFloat("level"));
            material.preset = preset;
            Settle(material);
            Assert.AreEqual(1f, material.GetProceduralFloat("level"));
            DestroyEngineObject(material);
        }

        [Test]
        public void GetPixels32OfANonRawTextureWarnsAndGivesAZeroedBlock()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(0, true);
            ProceduralTexture texture = Generated(material);
            LogCapture.Start();
            Color32[] pixels = texture.GetPixels32(0, 0, 0, 3);
            string log = LogCapture.Stop();
            StringAssert.Contains("Substance Checker should be set to RAW in order to use GetPixels32 on its texture outputs.",
                                  log);
            Assert.AreEqual(3, pixels.Length, "max(1, 0) x max(1, 3)");
            foreach (Color32 pixel in pixels)
                Assert.AreEqual(0, pixel.r + pixel.g + pixel.b + pixel.a);
            DestroyEngineObject(material);
        }

        [Test]
        public void GetPixels32OfAReadableRawOutputGivesItsColours()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, true);
            ProceduralTexture texture = Generated(material);
            Assert.AreSame(material, texture.GetProceduralMaterial());
            Assert.AreEqual(1, material.GetGeneratedTextures().Length);
            Color32[] pixels = texture.GetPixels32(0, 0, 4, 4);
            Assert.AreEqual(16, pixels.Length);
            Assert.AreEqual(0, pixels[0].r, "a dark cell first");
            Assert.AreEqual(255, pixels[2].r);
            DestroyEngineObject(material);
        }

        [Test]
        public void ADestroyedMaterialRaisesNullReferenceException()
        {
            ProceduralMaterial material = ProceduralFixtures.Create(1, false);
            DestroyEngineObject(material);
            Assert.Throws<NullReferenceException>(() => material.GetProceduralFloat("level"));
            Assert.Throws<NullReferenceException>(() => material.RebuildTextures());
        }

        static void DestroyEngineObject(NorvoEngine.Object target) { NorvoEngine.Object.DestroyImmediate(target); }
    }
}
