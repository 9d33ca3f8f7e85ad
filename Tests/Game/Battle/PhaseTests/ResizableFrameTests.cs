using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class ResizableFrameTests : PhaseFixture
    {
        [Test]
        public void TestSetWidthSizesTheFrameAndPlacesTheCompanionPastItsEdge()
        {
            GameObject root = Make("Frame");
            root.SetActive(false);
            root.AddComponent("MeshFilter");
            root.AddComponent("MeshRenderer");
            sp2dNineSliceSprite sprite = root.AddComponent<sp2dNineSliceSprite>();
            sprite.dimensions = new Vector2(80f, 30f);
            GameObject cap = Make("Cap", root.transform);
            cap.transform.localPosition = new Vector3(5f, 7f, -1f);
            BoxCollider2D capPart = cap.AddComponent<BoxCollider2D>();
            ResizableFrame frame = root.AddComponent<ResizableFrame>();
            root.SetActive(true);
            Step(1);
            Assert.AreSame(sprite, frame.frame);
            Assert.AreSame(capPart, frame.companion);
            Assert.AreEqual(80f, frame.GetWidth(), "the sprite's own width on start");
            Assert.AreEqual(new Vector3(82f, 7f, -1f), cap.transform.localPosition);

            cap.transform.localPosition = new Vector3(1f, 7f, -1f);
            frame.SetWidth(80f);
            Assert.AreEqual(new Vector3(1f, 7f, -1f), cap.transform.localPosition, "the same width touches nothing");

            frame.SetWidth(120f);
            Assert.AreEqual(new Vector2(120f, 30f), sprite.dimensions);
            Assert.AreEqual(new Vector3(122f, 7f, -1f), cap.transform.localPosition);
        }
    }
}
