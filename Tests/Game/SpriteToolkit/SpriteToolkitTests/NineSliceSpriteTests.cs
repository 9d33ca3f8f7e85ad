using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A panel that counts its collider refits.
    public class CountingPanel : sp2dNineSliceSprite
    {
        public int colliderUpdates;
        public override void UpdateCollider()
        {
            ++colliderUpdates;
            base.UpdateCollider();
        }
    }

    [TestFixture]
    public class NineSliceSpriteTests : ToolkitFixture
    {
        // The collection's quads are one unit (100 texels of 0.01) square, centred on the origin.
        CountingPanel MakePanel(sp2dSpriteCollectionData collection)
        {
            GameObject holder = Make("Panel");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var panel = holder.AddComponent<CountingPanel>();
            if (collection)
            {
                panel.collection = collection;
                panel.Build();
            }
            panel.colliderUpdates = 0;
            return panel;
        }

        static Mesh MeshOf(sp2dBaseSprite sprite) { return sprite.GetComponent<MeshFilter>().sharedMesh; }

        [Test]
        public void ANewPanelKeepsItsBordersAndStretchesTheMiddle()
        {
            CountingPanel panel = MakePanel(MakeCollection("Panels", 1));
            Vector3[] vertices = MeshOf(panel).vertices;
            Assert.AreEqual(16, vertices.Length);
            Assert.AreEqual(16, panel.GetCurrentVertexCount());
            Assert.AreEqual(54, MeshOf(panel).triangles.Length);
            float[] expected = { 0, 0.2f, 0.3f, 0.5f }; // 20-texel borders, a 10-texel middle
            for (int c = 0; c < 4; ++c)
            {
                Assert.AreEqual(expected[c], vertices[c].x, 1e-5f, "column " + c);
                Assert.AreEqual(expected[c], vertices[4 * c].y, 1e-5f, "row " + c);
            }
        }

        [Test]
        public void UnchangedSettingsDoNothing()
        {
            CountingPanel panel = MakePanel(MakeCollection("Panels", 1));
            Mesh mesh = MeshOf(panel);
            var marker = new Vector3[16];
            mesh.vertices = marker;
            panel.Dimensions = new Vector2(50, 50);
            panel.SetBorder(0.2f, 0.2f, 0.2f, 0.2f);
            panel.Anchor = 0;
            Assert.AreEqual(0, panel.colliderUpdates);
            Assert.AreEqual(Vector3.zero, mesh.vertices[15], "the mesh is not rewritten");
            panel.Dimensions = new Vector2(60, 50);
            Assert.AreEqual(0.6f, mesh.vertices[15].x, 1e-5f);
            Assert.Greater(panel.colliderUpdates, 0);
        }

        [Test]
        public void ABorderChangeMovesTheInnerLinesButNotTheBox()
        {
            CountingPanel panel = MakePanel(MakeCollection("Panels", 1));
            Vector3 extents = panel.boundsExtents;
            panel.SetBorder(0.1f, 0.2f, 0.2f, 0.2f);
            Assert.AreEqual(0.1f, MeshOf(panel).vertices[1].x, 1e-5f);
            Assert.AreEqual(extents, panel.boundsExtents);
        }

        [Test]
        public void BorderOnlyBeforeAnyGeometryIsKeptForTheNextBuild()
        {
            CountingPanel panel = MakePanel(null);
            panel.BorderOnly = true;
            Assert.IsTrue(panel.BorderOnly);
            panel.collection = MakeCollection("Panels", 1);
            panel.Build();
            Assert.AreEqual(48, MeshOf(panel).triangles.Length);
            panel.BorderOnly = false;
            Assert.AreEqual(54, MeshOf(panel).triangles.Length);
        }

        [Test]
        public void ALegacyPanelBecomesAnchorAndDimensions()
        {
            CountingPanel panel = MakePanel(null);
            panel.collection = MakeCollection("Panels", 1);
            panel.legacyMode = true;
            panel.scale = new Vector3(2, 3, 1);
            panel.Build();
            Assert.AreEqual(4, panel.Anchor);
            Assert.AreEqual(200f, panel.Dimensions.x, 1e-3f);
            Assert.AreEqual(300f, panel.Dimensions.y, 1e-3f);
            Assert.AreEqual(Vector3.one, panel.scale);
            Assert.IsFalse(panel.legacyMode);
        }

        [Test]
        public void ALegacyPanelWithAnUnknownPivotIsCentredWithAnError()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Panels", 1);
            collection.definitions[0].untrimmedBounds[0] = new Vector3(0.2f, 0.1f, 0);
            CountingPanel panel = MakePanel(null);
            panel.collection = collection;
            panel.legacyMode = true;
            LogCapture.Start();
            panel.Build();
            string log = LogCapture.Stop();
            StringAssert.Contains("Panel 'Panel'", log);
            Assert.AreEqual(4, panel.Anchor);
        }

        [Test]
        public void ResizingByNothingKeepsSizeAndPlace()
        {
            CountingPanel panel = MakePanel(MakeCollection("Panels", 1));
            panel.transform.position = new Vector3(1, 2, 0);
            panel.ResizeByBounds(Vector3.zero, Vector3.zero);
            Assert.AreEqual(new Vector2(50, 50), panel.Dimensions);
            Assert.AreEqual(new Vector3(1, 2, 0), panel.transform.position);
        }

        [Test]
        public void ResizingBelowATenthOfATexelKeepsThatEdge()
        {
            CountingPanel panel = MakePanel(MakeCollection("Panels", 1));
            panel.Anchor = 4;
            panel.transform.position = new Vector3(1, 2, 0);
            // The left edge moves onto the right one; the height grows by 10 texels at the top.
            panel.ResizeByBounds(new Vector3(0.5f, 0, 0), new Vector3(0, 0.1f, 0));
            Assert.AreEqual(50f, panel.Dimensions.x, 1e-3f, "the old width");
            Assert.AreEqual(60f, panel.Dimensions.y, 1e-3f);
            Assert.AreEqual(1f, panel.transform.position.x, 1e-5f, "the minimum edge stays");
            Assert.AreEqual(2.05f, panel.transform.position.y, 1e-5f, "the pivot follows the centre");
        }

        [Test]
        public void AFittedBoxFollowsThePanel()
        {
            GameObject holder = Make("Boxed");
            holder.AddComponent<MeshFilter>();
            var box = holder.AddComponent<BoxCollider>();
            var panel = holder.AddComponent<CountingPanel>();
            panel.collection = MakeCollection("Panels", 1);
            panel.FitBoxCollider = true;
            panel.Dimensions = new Vector2(100, 40);
            AreNear(new Vector3(0.5f, 0.2f, 0), box.center, 1e-5f, "centre");
            Assert.AreEqual(1f, box.size.x, 1e-5f);
            Assert.AreEqual(0.4f, box.size.y, 1e-5f);
        }
    }
}
