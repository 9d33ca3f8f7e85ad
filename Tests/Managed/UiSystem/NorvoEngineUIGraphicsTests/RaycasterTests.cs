using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    [TestFixture]
    public class CanvasGraphicTableTests : GraphicFixture
    {
        [Test]
        public void AMovedGraphicIsListedUnderItsNewCanvasOnly()
        {
            Canvas first = MakeCanvas("First"), second = MakeCanvas("Second");
            PlainGraphic graphic = MakeGraphic<PlainGraphic>("Swatch", first.transform, 10, 10);
            CanvasGraphicTable.RegisterGraphic(first, graphic);
            Assert.AreEqual(1, CanvasGraphicTable.GetGraphics(first).Count, "registered twice, listed once");
            graphic.transform.SetParent(second.transform, false);
            Assert.IsFalse(CanvasGraphicTable.GetGraphics(first).Contains(graphic));
            Assert.IsTrue(CanvasGraphicTable.GetGraphics(second).Contains(graphic));
            CanvasGraphicTable.RegisterGraphic(null, graphic);
            Assert.AreEqual(0, CanvasGraphicTable.GetGraphics(MakeCanvas("Empty")).Count);
        }
    }

    // This host has no screen and no canvas batching (every depth stays -1), so hits are shown by the
    // graphics sample scene's tap; here the raycaster's priorities.
    [TestFixture]
    public class CanvasGraphicRaycasterTests : GraphicFixture
    {
        [Test]
        public void AnOverlayCanvasGivesItsSortingAndRenderOrderAndNoCamera()
        {
            Canvas canvas = MakeCanvas();
            canvas.sortingOrder = 4;
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            Assert.AreEqual(4, raycaster.sortPriority);
            Assert.AreEqual(canvas.renderOrder, raycaster.renderPriority);
            Assert.IsNull(raycaster.viewCamera);
            Assert.IsTrue(raycaster.ignoreBackFacing);
            Assert.AreEqual(RaycastBlockers.None, raycaster.blockers);

        }
    }
}
