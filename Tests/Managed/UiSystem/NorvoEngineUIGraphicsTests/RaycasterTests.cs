using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;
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

    // Hits on canvases the engine has batched: a 320 x 480 screen and window, the host's graphics device
    // (overlay canvases batch only with one), and a frame run after the scene is made, which gives every
    // drawn graphic its depth.
    [TestFixture]
    public class CanvasGraphicRaycastHitTests : GraphicFixture
    {
        const int kWidth = 320, kHeight = 480;
        int m_SavedWidth, m_SavedHeight;

        [SetUp]
        public void ScreenAndDevice()
        {
            Graphics.StartOrIgnore();
            m_SavedWidth = Screen.width;
            m_SavedHeight = Screen.height;
            Window.SetScreenSize(kWidth, kHeight);
            Window.Resize(kWidth, kHeight);
        }

        [TearDown]
        public void RestoreScreen() { Window.SetScreenSize(m_SavedWidth, m_SavedHeight); }

        // A canvas of the given mode; outside overlay it is 100 x 100 world units at the origin, seen by a
        // camera 10 units in front of it looking along +z.
        Canvas MakeCanvas(CanvasRenderMode mode, out Camera camera)
        {
            camera = null;
            Canvas canvas = MakeCanvas();
            canvas.renderMode = mode;
            if (mode == CanvasRenderMode.Overlay)
                return canvas;
            camera = Make("Eye").AddComponent<Camera>();
            camera.transform.position = new Vector3(0, 0, -10);
            canvas.worldCamera = camera;
            if (mode == CanvasRenderMode.World)
            {
                // Placed by the engine while it was an overlay; a world canvas stays where it is put.
                RectTransform rect = canvas.GetComponent<RectTransform>();
                rect.position = Vector3.zero;
                rect.sizeDelta = new Vector2(100, 100);
            }
            return canvas;
        }

        // Wider than the screen, the canvas and the camera's view at the canvas in every mode.
        PlainGraphic Cover(Canvas canvas, string name)
        {
            float size = canvas.renderMode == CanvasRenderMode.World ? 100 : 1000;
            return MakeGraphic<PlainGraphic>(name, canvas.transform, size, size);
        }

        static List<RaycastResult> Cast(CanvasGraphicRaycaster raycaster, float x, float y, int resultsBefore = 0)
        {
            List<RaycastResult> results = new List<RaycastResult>();
            for (int i = 0; i < resultsBefore; ++i)
                results.Add(new RaycastResult());
            PointerEventData pointer = new PointerEventData(null);
            pointer.screenPosition = new Vector2(x, y);
            raycaster.Raycast(pointer, results);
            results.RemoveRange(0, resultsBefore);
            return results;
        }

        static void Batch() { Frames.Run(1); }

        [Test]
        public void AGraphicNoCanvasDrawsIsNeverHitAndTheDeeperComesFirst()
        {
            Camera camera;
            Canvas canvas = MakeCanvas(CanvasRenderMode.World, out camera);
            PlainGraphic below = Cover(canvas, "Below"), above = Cover(canvas, "Above");
            GameObject loose = Make("Loose");
            loose.AddComponent<RectTransform>().sizeDelta = new Vector2(100, 100);
            loose.AddComponent<CanvasRenderer>();
            PlainGraphic undrawn = loose.AddComponent<PlainGraphic>();
            CanvasGraphicTable.RegisterGraphic(canvas, undrawn);
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            Batch();
            Assert.AreEqual(-1, undrawn.depth, "listed under the canvas but drawn by none");
            Assert.Greater(above.depth, below.depth, "drawn later, over the other");

            List<RaycastResult> hits = Cast(raycaster, kWidth / 2, kHeight / 2, 2);
            Assert.AreEqual(2, hits.Count);
            Assert.AreSame(above.gameObject, hits[0].hitObject);
            Assert.AreSame(below.gameObject, hits[1].hitObject);
            Assert.AreEqual(above.depth, hits[0].depth);
            Assert.AreEqual(2, hits[0].order, "counted from the results already listed");
            Assert.AreEqual(3, hits[1].order);
            Assert.AreEqual(10, hits[0].distance, 0.5f, "the canvas plane, 10 units ahead less the near plane");
        }

        [TestCase(CanvasRenderMode.Overlay, true, 0)]
        [TestCase(CanvasRenderMode.Overlay, false, 1)]
        [TestCase(CanvasRenderMode.World, true, 0)]
        [TestCase(CanvasRenderMode.World, false, 1)]
        public void AGraphicTurnedHalfAboutTheVerticalFacesAway(CanvasRenderMode mode, bool ignoreBackFacing, int hits)
        {
            Camera camera;
            Canvas canvas = MakeCanvas(mode, out camera);
            Cover(canvas, "Turned").transform.localRotation = Quaternion.Euler(0, 180, 0);
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            raycaster.ignoreBackFacing = ignoreBackFacing;
            Batch();
            Assert.AreEqual(hits, Cast(raycaster, kWidth / 2, kHeight / 2).Count);
        }

        // The pointer right of the centre, so the 2D cast (the ray's x and y) runs along +x: a 3D box 5
        // units ahead covers the ray, a 2D box 50 units along x lies in the 2D cast's way, the canvas is 10
        // units ahead. With both, the 2D hit sets the limit though the 3D one is nearer.
        [TestCase(RaycastBlockers.None, true, true, 1)]
        [TestCase(RaycastBlockers.Colliders3D, true, true, 0)]
        [TestCase(RaycastBlockers.Colliders2D, true, true, 1)]
        [TestCase(RaycastBlockers.All, true, false, 0)]
        [TestCase(RaycastBlockers.All, true, true, 1)]
        [TestCase(RaycastBlockers.All, false, true, 1)]
        public void WithAllA2DHitSetsTheLimitOverANearer3DOne(RaycastBlockers blockers, bool box3D, bool box2D, int hits)
        {
            Camera camera;
            Canvas canvas = MakeCanvas(CanvasRenderMode.World, out camera);
            Cover(canvas, "Behind");
            if (box3D)
            {
                GameObject wall = Make("Wall");
                wall.transform.position = new Vector3(0, 0, -5);
                wall.AddComponent<BoxCollider>().size = new Vector3(40, 40, 1);
            }
            if (box2D)
            {
                GameObject post = Make("Post");
                post.transform.position = new Vector3(50, 0, 0);
                post.AddComponent<BoxCollider2D>().size = new Vector2(2, 400);
            }
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            raycaster.blockers = blockers;
            Batch();
            Assert.AreEqual(hits, Cast(raycaster, kWidth * 0.75f, kHeight / 2).Count);
        }

        // Overlay: the screen's edges are viewport 0 and 1; the graphic reaches past them.
        [TestCase(0, 0, 1)]
        [TestCase(kWidth, kHeight, 1)]
        [TestCase(-1, kHeight / 2, 0)]
        [TestCase(kWidth + 1, kHeight / 2, 0)]
        [TestCase(kWidth / 2, kHeight + 1, 0)]
        public void TheScreensEdgesAreStillTested(float x, float y, int hits)
        {
            Camera none;
            Canvas canvas = MakeCanvas(CanvasRenderMode.Overlay, out none);
            Cover(canvas, "Screen");
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            Batch();
            List<RaycastResult> results = Cast(raycaster, x, y);
            Assert.AreEqual(hits, results.Count);
            if (hits > 0)
                Assert.AreEqual(0, results[0].distance, "overlay hits lie at distance 0");
        }

        // A camera drawing the right half of the window: its viewport's 0 is the window's middle.
        [TestCase(kWidth / 2, 0, 1)]
        [TestCase(kWidth, kHeight, 1)]
        [TestCase(kWidth / 2 - 1, kHeight / 2, 0)]
        [TestCase(kWidth * 0.75f, kHeight + 1, 0)]
        public void TheEdgesOfACamerasViewportAreStillTested(float x, float y, int hits)
        {
            Camera camera;
            Canvas canvas = MakeCanvas(CanvasRenderMode.Camera, out camera);
            camera.rect = new Rect(0.5f, 0, 0.5f, 1);
            Cover(canvas, "Half");
            CanvasGraphicRaycaster raycaster = canvas.gameObject.AddComponent<CanvasGraphicRaycaster>();
            Batch();
            Assert.AreEqual(hits, Cast(raycaster, x, y).Count);
        }
    }
}

namespace NorvoTests
{
    // A raycast filter that is no canvas group and turns every point away.
    public class RefusingRaycastFilter : MonoBehaviour, ICanvasRaycastFilter
    {
        public bool IsRaycastLocationValid(Vector2 screenPoint, Camera eventCamera) { return false; }
    }

    // The filters a graphic asks from its own object up to the root: a canvas group that ignores its parent
    // groups is asked itself and keeps the groups above it from being asked, but not the other filters.
    [TestFixture]
    public class GraphicRaycastFilterTests : GraphicFixture
    {
        [TestCase(false, false, false, false, TestName = "A group above that blocks nothing turns the point away")]
        [TestCase(true, true, false, true, TestName = "A group that ignores its parents is not stopped by one above")]
        [TestCase(true, true, true, false, TestName = "Ignoring parent groups does not skip another filter above")]
        [TestCase(true, false, false, false, TestName = "A group that ignores its parents is still asked itself")]
        public void CanvasGroupsAndFilters(bool innerGroup, bool innerBlocks, bool refusingFilterAbove, bool accepted)
        {
            Canvas canvas = MakeCanvas();
            PlainGraphic outer = MakeGraphic<PlainGraphic>("Outer", canvas.transform, 100, 100);
            outer.gameObject.AddComponent<CanvasGroup>().blocksRaycasts = false;
            if (refusingFilterAbove)
                outer.gameObject.AddComponent<RefusingRaycastFilter>();
            PlainGraphic inner = MakeGraphic<PlainGraphic>("Inner", outer.transform, 100, 100);
            if (innerGroup)
            {
                CanvasGroup group = inner.gameObject.AddComponent<CanvasGroup>();
                group.ignoreParentGroups = true;
                group.blocksRaycasts = innerBlocks;
            }
            PlainGraphic graphic = MakeGraphic<PlainGraphic>("Graphic", inner.transform, 50, 50);
            Vector2 centre = new Vector2(Screen.width / 2f, Screen.height / 2f);
            Assert.AreEqual(accepted, graphic.AcceptsRaycastAt(centre, null));
        }
    }
}
