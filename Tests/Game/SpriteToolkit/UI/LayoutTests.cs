using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Layout boxes anchoring their items, the row and column arrangement, and the resizable quad.
    [TestFixture]
    public class LayoutTests : SceneFixture
    {
        const float kNear = 1e-4f;

        sp2dUIFrame MakeBox(float width, float height)
        {
            var box = Make("Box").AddComponent<sp2dUIFrame>();
            box.boundsMin = new Vector3(0, -height, 0);
            box.boundsMax = new Vector3(width, 0, 0);
            return box;
        }

        GameObject PlainItem(sp2dUIFrame box, float x, float y, bool left, bool right)
        {
            GameObject held = Make("Item", box.transform);
            held.transform.localPosition = new Vector3(x, y, 0);
            var item = new sp2dUIFrameEntry();
            item.gameObj = held;
            item.fixedLeft = left;
            item.fixedRight = right;
            box.layoutItems.Add(item);
            return held;
        }

        sp2dUIQuad MakeQuad(string name, sp2dUIQuad.Anchor anchor, Vector2 size, Transform parent = null)
        {
            GameObject held = Make(name, parent);
            held.SetActive(false);
            held.AddComponent<MeshFilter>();
            var quad = held.AddComponent<sp2dUIQuad>();
            quad.anchor = anchor;
            quad.size = size;
            held.SetActive(true);
            return quad;
        }

        [Test]
        public void GrowingTheRightEdgeMovesRightAnchoredItemsAndStretchesTwoSidedOnes()
        {
            sp2dUIFrame box = MakeBox(8, 4);
            GameObject right = PlainItem(box, 6, -2, false, true);
            GameObject loose = PlainItem(box, 3, -1, false, false);
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.LowerLeft, new Vector2(2, 1), box.transform);
            quad.transform.localPosition = new Vector3(1, -3, 0);
            var stretched = new sp2dUIFrameEntry();
            stretched.gameObj = quad.gameObject;
            stretched.quad = quad;
            stretched.fixedLeft = stretched.fixedRight = true;
            box.layoutItems.Add(stretched);
            string resized = "";
            box.OnResized += (min, max) => resized = min.x + " " + max.x;

            box.Reshape(Vector3.zero, new Vector3(10, 0, 0), true);

            AreNear(new Vector3(16, -2, 0), right.transform.position);
            AreNear(new Vector3(3, -1, 0), loose.transform.position);
            AreNear(new Vector3(1, -3, 0), quad.transform.position);
            Assert.AreEqual(12f, quad.size.x, kNear);
            Assert.AreEqual(1f, quad.size.y, kNear);
            AreNear(new Vector3(18, 0, 0), box.boundsMax);
            Assert.AreEqual("0 10", resized);
        }

        [Test]
        public void ARotatedBoxResizesItsItemsAlongItsOwnAxes()
        {
            sp2dUIFrame box = MakeBox(4, 2);
            box.transform.localRotation = Quaternion.Euler(0, 0, 90);
            GameObject right = PlainItem(box, 3, -1, false, true);
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.LowerLeft, new Vector2(1, 1), box.transform);
            quad.transform.localScale = new Vector3(2, 1, 1);
            quad.transform.localPosition = new Vector3(0, -1, 0);
            var stretched = new sp2dUIFrameEntry();
            stretched.gameObj = quad.gameObject;
            stretched.quad = quad;
            stretched.fixedLeft = stretched.fixedRight = true;
            box.layoutItems.Add(stretched);

            box.Reshape(Vector3.zero, new Vector3(2, 0, 0), true);

            AreNear(new Vector3(1, 5, 0), right.transform.position);
            Assert.AreEqual(2f, quad.size.x, kNear, "two box units are one unit of the doubled quad");
            Assert.AreEqual(1f, quad.size.y, kNear);
        }

        [Test]
        public void GrowingTheTopLeftCornerKeepsTheTransformOnIt()
        {
            sp2dUIFrame box = MakeBox(4, 4);
            GameObject loose = PlainItem(box, 1, -1, false, false);
            box.Reshape(new Vector3(-2, 0, 0), new Vector3(0, 3, 0), true);
            AreNear(new Vector3(-2, 3, 0), box.transform.position);
            AreNear(new Vector3(0, -7, 0), box.boundsMin);
            AreNear(new Vector3(6, 0, 0), box.boundsMax);
            AreNear(new Vector3(1, -1, 0), loose.transform.position);
        }

        [Test]
        public void RefreshOnAnUnchangedBoxMovesNothing()
        {
            sp2dUIFrame box = MakeBox(8, 4);
            box.transform.position = new Vector3(1, 2, 0);
            GameObject right = PlainItem(box, 6, -2, false, true);
            GameObject both = PlainItem(box, 4, -3, true, true);
            GameObject loose = PlainItem(box, 3, -1, false, false);
            box.Refresh();
            AreNear(new Vector3(7, 0, 0), right.transform.position);
            AreNear(new Vector3(5, -1, 0), both.transform.position);
            AreNear(new Vector3(4, 1, 0), loose.transform.position);
            AreNear(new Vector3(1, 2, 0), box.transform.position);
        }

        [Test]
        public void AnAutoResizedColliderFollowsTheBox()
        {
            sp2dUIFrame box = MakeBox(4, 2);
            var collider = box.gameObject.AddComponent<BoxCollider>();
            collider.center = new Vector3(2, -1, 0);
            collider.size = new Vector3(4, 2, 1);
            box.autoResizeCollider = true;
            box.Reshape(new Vector3(0, -1, 0), new Vector3(2, 0, 0), true);
            AreNear(new Vector3(3, -1.5f, 0), collider.center);
            AreNear(new Vector3(6, 3, 1), collider.size);
        }

        [Test]
        public void FitToColliderWithoutACollider()
        {
            sp2dUIFrame box = MakeBox(3, 2);
            box.FitToCollider();
            AreNear(new Vector3(0, -2, 0), box.boundsMin);
            AreNear(new Vector3(3, 0, 0), box.boundsMax);
            Assert.IsFalse(box.autoResizeCollider);
        }

        [Test]
        public void FitToColliderTakesTheCollidersBoxAndKeepsTheChildrenInPlace()
        {
            sp2dUIFrame box = MakeBox(1, 1);
            var collider = box.gameObject.AddComponent<BoxCollider>();
            collider.center = Vector3.zero;
            collider.size = new Vector3(4, 2, 0);
            GameObject child = Make("Child", box.transform);
            child.transform.localPosition = new Vector3(0.5f, 0.5f, 0);
            box.FitToCollider();
            AreNear(new Vector3(-2, 1, 0), box.transform.position);
            AreNear(new Vector3(4, 0, 0), box.boundsMax);
            AreNear(new Vector3(0, -2, 0), box.boundsMin);
            AreNear(new Vector3(0.5f, 0.5f, 0), child.transform.position);
            AreNear(Vector3.zero, collider.bounds.center);
            Assert.IsTrue(box.autoResizeCollider);
        }

        sp2dUIRowColumnFrame MakeRun(bool horizontal, float width, float height)
        {
            var run = Make("Run").AddComponent<sp2dUIRowColumnFrame>();
            run.horizontal = horizontal;
            run.boundsMin = new Vector3(0, -height, 0);
            run.boundsMax = new Vector3(width, 0, 0);
            return run;
        }

        sp2dUIFrame Nested(sp2dUIRowColumnFrame run, sp2dUIFrameEntry item, float width = 1, float height = 1)
        {
            var nested = Make("Nested").AddComponent<sp2dUIFrame>();
            nested.boundsMin = new Vector3(0, -height, 0);
            nested.boundsMax = new Vector3(width, 0, 0);
            run.AddLayout(nested, item);
            return nested;
        }

        static sp2dUIFrameEntry Proportion(float weight)
        {
            var item = new sp2dUIFrameEntry();
            item.sizeProportion = weight;
            return item;
        }

        static sp2dUIFrameEntry Percent(float percent)
        {
            var item = new sp2dUIFrameEntry();
            item.fillPercentage = percent;
            return item;
        }

        // A plain box moves its transform by the corner through its scale; an arranging box adds the corner
        // to its world position as it stands.
        [Test]
        public void AnArrangingBoxMovesToItsCornerWithoutItsScale()
        {
            sp2dUIRowColumnFrame column = MakeRun(false, 10, 10);
            column.transform.localScale = new Vector3(2, 2, 1);
            column.Reshape(new Vector3(-4, 0, 0), new Vector3(0, 6, 0), true);
            Assert.AreEqual(new Vector3(-4, 6, 0), column.transform.position);
            Assert.AreEqual(new Vector3(0, -16, 0), column.boundsMin);
            var plain = Make("Plain").AddComponent<sp2dUIFrame>();
            plain.boundsMin = new Vector3(0, -10, 0);
            plain.boundsMax = new Vector3(10, 0, 0);
            plain.transform.localScale = new Vector3(2, 2, 1);
            plain.Reshape(new Vector3(-4, 0, 0), new Vector3(0, 6, 0), true);
            Assert.AreEqual(new Vector3(-8, 12, 0), plain.transform.position);
        }

        [Test]
        public void AColumnSplitsItsHeightByProportionFromTheTop()
        {
            sp2dUIRowColumnFrame column = MakeRun(false, 3, 8);
            var nested = new[] { Nested(column, Proportion(1)), Nested(column, Proportion(1)), Nested(column, Proportion(2)) };
            float[] tops = { 0, -2, -4 }, bottoms = { -2, -4, -8 };
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreEqual(tops[i], nested[i].GetMaxBounds().y, kNear, "top of " + i);
                Assert.AreEqual(bottoms[i], nested[i].GetMinBounds().y, kNear, "bottom of " + i);
                Assert.AreEqual(0f, nested[i].GetMinBounds().x, kNear, "expanded across");
                Assert.AreEqual(3f, nested[i].GetMaxBounds().x, kNear, "expanded across");
            }
            Assert.AreEqual(8f, column.InnerSize.y, kNear);
            Assert.AreEqual(3f, column.InnerSize.x, kNear);
        }

        [TestCase(1, 2 + 0.5f)]
        [TestCase(2, 2 + 0.5f + 0.5f + 2.5f)]
        [TestCase(3, 2 + 1f + 0.5f + 2.5f + 4.5f)]
        public void ARowReportsItsMarginsSpacingAndWidths(int count, float innerWidth)
        {
            sp2dUIRowColumnFrame row = MakeRun(true, 20, 2);
            row.margin = new Vector2(1, 0);
            row.spacing = 0.5f;
            var first = Nested(row, sp2dUIFrameEntry.FixedSizeItem, 0.5f);
            for (int i = 1; i < count; ++i)
                Nested(row, sp2dUIFrameEntry.FixedSizeItem, 2 * i + 0.5f);
            Assert.AreEqual(1f, first.GetMinBounds().x, kNear, "the first item starts after the margin");
            Assert.AreEqual(innerWidth, row.InnerSize.x, kNear);
        }

        [Test]
        public void ASecondPercentageTakesItsShareOfWhatIsLeft()
        {
            sp2dUIRowColumnFrame row = MakeRun(true, 10, 1);
            var items = new[] { Nested(row, Percent(50)), Nested(row, Percent(50)), Nested(row, Proportion(1)) };
            float[] widths = { 5, 2.5f, 2.5f };
            for (int i = 0; i < 3; ++i)
                Assert.AreEqual(widths[i], items[i].boundsMax.x - items[i].boundsMin.x, kNear, "width of " + i);
            Assert.AreEqual(7.5f, items[2].GetMinBounds().x, kNear);
        }

        [Test]
        public void RemovingALayoutDetachesItAndRearranges()
        {
            sp2dUIRowColumnFrame column = MakeRun(false, 1, 6);
            sp2dUIFrame first = Nested(column, Proportion(1));
            sp2dUIFrame second = Nested(column, Proportion(1));
            int changes = 0;
            column.OnContentChanged += () => ++changes;
            column.RemoveLayout(first);
            Assert.IsNull(first.transform.parent);
            Assert.AreEqual(1, column.ItemCount);
            Assert.AreEqual(-6f, second.GetMinBounds().y, kNear);
            Assert.AreEqual(1, changes);
        }

        // Quad

        static void AreVertices(Vector3[] expected, Vector3[] actual)
        {
            Assert.AreEqual(expected.Length, actual.Length);
            for (int i = 0; i < expected.Length; ++i)
                AreNear(expected[i], actual[i]);
        }

        [Test]
        public void ACentredQuadLiesDepthInFrontWithAThinCollider()
        {
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.MiddleCenter, new Vector2(2, 1));
            Mesh mesh = quad.GetComponent<MeshFilter>().sharedMesh;
            AreVertices(new[] { new Vector3(-1, -0.5f, -1), new Vector3(1, -0.5f, -1), new Vector3(-1, 0.5f, -1),
                                new Vector3(1, 0.5f, -1) },
                        mesh.vertices);
            AreNear(new Vector3(-1, -0.5f, 0), mesh.bounds.min);
            AreNear(new Vector3(1, 0.5f, 0), mesh.bounds.max);
            var collider = quad.GetComponent<BoxCollider>();
            AreNear(new Vector3(0, 0, -1), collider.center);
            AreNear(new Vector3(2, 1, 0.0002f), collider.size);
            Assert.AreEqual(HideFlags.DontSave, mesh.hideFlags);
        }

        [Test]
        public void AnUpperRightQuadGrowsRightAndUpAndItsTransformFollowsTheCorner()
        {
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.UpperRight, new Vector2(1, 1));
            quad.Reshape(Vector3.zero, new Vector3(1, 1, 0));
            AreNear(new Vector3(1, 1, 0), quad.transform.position);
            Bounds bounds = quad.GetComponent<MeshFilter>().sharedMesh.bounds;
            AreNear(new Vector3(-2, -2, 0), bounds.min);
            AreNear(Vector3.zero, bounds.max);
        }

        [Test]
        public void AQuadOfZeroWidthReshapesFromAnOriginOfZero()
        {
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.MiddleCenter, new Vector2(0, 2));
            quad.Reshape(new Vector3(0, 0, 0), new Vector3(3, 0, 0));
            Assert.AreEqual(3f, quad.size.x, kNear);
            AreNear(new Vector3(0, 0, 0), quad.transform.position);
        }

        [Test]
        public void TurningTheColliderOffRemovesIt()
        {
            sp2dUIQuad quad = MakeQuad("Quad", sp2dUIQuad.Anchor.MiddleCenter, new Vector2(2, 1));
            Assert.IsNotNull(quad.GetComponent<BoxCollider>());
            quad.createBoxCollider = false;
            quad.Build();
            Frames.Run(1);
            Assert.IsNull(quad.GetComponent<BoxCollider>());
        }

        static void AreNear(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(expected.x, actual.x, kNear, "x of " + actual);
            Assert.AreEqual(expected.y, actual.y, kNear, "y of " + actual);
            Assert.AreEqual(expected.z, actual.z, kNear, "z of " + actual);
        }
    }
}
