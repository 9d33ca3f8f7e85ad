using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class TutorialHighlighterTests : TutorialFixture
    {
        TutorialHighlighter highlighter;

        [SetUp]
        public void MakeHighlighter()
        {
            GameObject parent = Make("Interface");
            GameObject root = Make("Highlighter", parent.transform);
            root.SetActive(false);
            highlighter = root.AddComponent<TutorialHighlighter>();
            highlighter.dimmer = MakeSprite("Dimmer", root.transform);
            highlighter.dimmer.SetColor(new Color(0.1f, 0.2f, 0.3f, 1f));
            GameObject template = Make("Mask", parent.transform);
            template.transform.position = new Vector3(0, 0, -5);
            highlighter.templateMask = template.AddComponent<sp2dUIMask>();
            root.SetActive(true);
        }

        [Test]
        public void TheDimmerReachesItsAlphaInRealTimeWhileTheGameIsPaused()
        {
            Time.timeScale = 0f;
            highlighter.ShowDimmer(0.6f);
            Assert.AreEqual(0f, highlighter.dimmer.color.a);
            Frames.Run(3, kFrame);
            Assert.Greater(highlighter.dimmer.color.a, 0.05f);
            Assert.Less(highlighter.dimmer.color.a, 0.6f);
            Frames.Run(4, kFrame);
            Color shown = highlighter.dimmer.color;
            Assert.AreEqual(0.6f, shown.a, 1e-4f);
            Assert.AreEqual(0.3f, shown.b, 1e-4f, "the colour keeps its hue");

            highlighter.Hide();
            Assert.IsFalse(Lerpwork.IsTweening(highlighter.dimmer));
            Assert.IsFalse(highlighter.gameObject.activeSelf);
        }

        [Test]
        public void ThreeHighlightsWithOneFreeMaskCloneTwoAndAllComeBackFree()
        {
            var target = Make("Button").transform;
            target.position = new Vector3(30, 40, 7);
            for (int i = 0; i < 3; ++i)
                highlighter.AddHighlight(target, sp2dUIQuad.Anchor.LowerLeft, 80, 20);
            Assert.AreEqual(3, highlighter.placedMasks.Count);
            Assert.AreSame(highlighter.templateMask, highlighter.placedMasks[0]);
            Assert.AreEqual(0, highlighter.freeMasks.Count);
            foreach (sp2dUIMask mask in highlighter.placedMasks)
            {
                Assert.IsTrue(mask.gameObject.activeSelf);
                Assert.AreEqual(new Vector3(30, 40, -5), mask.transform.position, "the target's x and y, its own z");
                Assert.AreEqual(new Vector2(80, 20), mask.size);
                Mesh built = mask.GetComponent<MeshFilter>().sharedMesh;
                Assert.AreEqual(80f, built.bounds.size.x, 1e-4f);
                Assert.AreEqual(40f, built.bounds.center.x, 1e-4f, "anchored at its lower left");
            }

            highlighter.ClearHighlights();
            Assert.AreEqual(0, highlighter.placedMasks.Count);
            Assert.AreEqual(3, highlighter.freeMasks.Count);
            foreach (sp2dUIMask mask in highlighter.freeMasks)
                Assert.IsFalse(mask.gameObject.activeSelf);
            highlighter.AddHighlight(target, sp2dUIQuad.Anchor.MiddleCenter, 10, 10);
            Assert.AreEqual(2, highlighter.freeMasks.Count, "a free mask is reused before any clone");
        }
    }
}
