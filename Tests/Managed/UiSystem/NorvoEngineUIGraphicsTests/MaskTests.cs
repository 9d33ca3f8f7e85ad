using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class MaskTests : GraphicFixture
    {
        const string kFlatShader = "Shader \"Tests/Flat\" { SubShader { Pass { Color (0, 1, 0, 1) } } }\n";

        Canvas m_Canvas;
        Material m_UiMaterial;

        // The UI shader's stencil and colour mask properties, which this host's materials carry only once
        // they are set.
        [SetUp]
        public void MakeCanvasForMasks()
        {
            m_Canvas = MakeCanvas();
            m_UiMaterial = new Material(Canvas.GetDefaultCanvasMaterial());
            m_UiMaterial.name = "UI";
            m_UiMaterial.SetInt("_StencilComp", 8);
            m_UiMaterial.SetInt("_Stencil", 0);
            m_UiMaterial.SetInt("_StencilOp", 0);
            m_UiMaterial.SetInt("_ColorMask", 15);
        }

        [TearDown]
        public void DropMaterial() { Object.DestroyImmediate(m_UiMaterial); }

        PlainMaskedGraphic Masked(string name, Transform parent, float size)
        {
            PlainMaskedGraphic graphic = MakeGraphic<PlainMaskedGraphic>(name, parent, size, size);
            graphic.material = m_UiMaterial;
            return graphic;
        }

        // A chain of masks, each a masked graphic with a clip mask, the next one inside it.
        Transform MaskChain(int masks)
        {
            Transform parent = m_Canvas.transform;
            for (int i = 0; i < masks; ++i)
            {
                PlainMaskedGraphic shape = Masked("Mask" + i, parent, 100);
                shape.gameObject.AddComponent<ClipMask>();
                parent = shape.transform;
            }
            return parent;
        }

        [TestCase(1, 1)]
        [TestCase(2, 3)]
        [TestCase(3, 7)]
        [TestCase(9, 255)]
        public void TheStencilReferenceHasOneBitPerEnclosingMask(int masks, int reference)
        {
            PlainMaskedGraphic inner = Masked("Inner", MaskChain(masks), 10);
            Material drawn = inner.material;
            Assert.AreNotEqual(m_UiMaterial, drawn);
            Assert.AreEqual(reference, drawn.GetInt("_Stencil"));
            Assert.AreEqual(3, drawn.GetInt("_StencilComp"), "drawn only where the stencil equals the reference");
            Assert.AreEqual(0, drawn.GetInt("_StencilOp"), "the stencil is left as it is");
        }

        [Test]
        public void AnInactiveMaskOrAGraphicThatIsNotMaskableDrawsTheBaseMaterial()
        {
            Transform mask = MaskChain(1);
            PlainMaskedGraphic inner = Masked("Inner", mask, 10);
            mask.GetComponent<ClipMask>().enabled = false;
            Assert.AreEqual(m_UiMaterial, inner.material);
            Assert.IsTrue(inner.underMask, "found, though not active");
            Assert.AreEqual(0, inner.stencilDepth);

            mask.GetComponent<ClipMask>().enabled = true;
            Assert.AreEqual(1, inner.material.GetInt("_Stencil"));
            inner.maskable = false;
            Assert.AreEqual(m_UiMaterial, inner.material, "maskable counts at once");
        }

        [Test]
        public void OneMaterialAndValueShareOneCopyDestroyedAtTheLastRelease()
        {
            Material base1 = m_UiMaterial;
            Material first = StencilMaterialCache.Acquire(base1, 1);
            Material second = StencilMaterialCache.Acquire(base1, 1);
            Material other = StencilMaterialCache.Acquire(base1, 3);
            Assert.AreSame(first, second);
            Assert.AreNotSame(first, other);
            Assert.AreEqual((HideFlags)13, first.hideFlags);
            StencilMaterialCache.Release(first);
            Frames.Run(1);
            Assert.IsTrue(first != null, "one user is left");
            StencilMaterialCache.Release(second);
            StencilMaterialCache.Release(other);
            Frames.Run(1);
            Assert.IsTrue(first == null, "destroyed with its last user");
            Assert.IsTrue(other == null);
        }

        [Test]
        public void AValueOfZeroGivesNoCopyAndNoWarningAndAMaterialWithoutAStencilWarnsByName()
        {
            LogCapture.Start();
            Assert.IsNull(StencilMaterialCache.Acquire(m_UiMaterial, 0));
            Assert.AreEqual("", LogCapture.Stop());

            Material flat = new Material(kFlatShader);
            flat.name = "Flat Paint";
            LogCapture.Start();
            Assert.IsNull(StencilMaterialCache.Acquire(flat, 1));
            string log = LogCapture.Stop();
            StringAssert.Contains("Flat Paint", log);
            StringAssert.Contains("_Stencil", log);

            PlainMaskedGraphic inner = Masked("Inner", MaskChain(1), 10);
            inner.material = flat;
            LogCapture.Start();
            Assert.AreEqual(flat, inner.material, "drawn unmasked");
            LogCapture.Stop();
            Object.DestroyImmediate(flat);
        }

        [Test]
        public void AHiddenMaskGraphicWritesNoColourAndStillClips()
        {
            Transform mask = MaskChain(1);
            ClipMask clip = mask.GetComponent<ClipMask>();
            PlainMaskedGraphic inner = Masked("Inner", mask, 10);
            Graphic shape = mask.GetComponent<Graphic>();
            Assert.AreEqual(15, shape.renderMaterial.GetInt("_ColorMask"));
            clip.drawMaskGraphic = false;
            Assert.AreEqual(0, shape.renderMaterial.GetInt("_ColorMask"));
            Assert.IsTrue(shape.canvasRenderer.isMask);
            Assert.AreEqual(1, inner.material.GetInt("_Stencil"), "the graphic below is still clipped");
        }

        [Test]
        public void DisablingTheMaskDropsTheCopiesBelowIt()
        {
            Transform mask = MaskChain(1);
            PlainMaskedGraphic inner = Masked("Inner", mask, 10);
            Material copy = inner.material;
            mask.GetComponent<ClipMask>().enabled = false;
            Frames.Run(1);
            Assert.IsTrue(copy == null, "the copy went with its only user");
            Assert.IsFalse(mask.GetComponent<Graphic>().canvasRenderer.isMask);
            Assert.AreEqual(m_UiMaterial, inner.material);
        }

        [Test]
        public void APointerOutsideTheMaskReachesNothingBelowIt()
        {
            Transform mask = MaskChain(1);
            PlainMaskedGraphic inner = Masked("Inner", mask, 400);
            Vector2 centre = new Vector2(Screen.width / 2f, Screen.height / 2f);
            Assert.IsTrue(inner.AcceptsRaycastAt(centre, null));
            Assert.IsFalse(inner.AcceptsRaycastAt(centre + new Vector2(80, 0), null), "inside the graphic, outside the mask");
        }
    }
}
