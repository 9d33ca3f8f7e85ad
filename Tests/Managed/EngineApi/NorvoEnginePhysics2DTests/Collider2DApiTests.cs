using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class Collider2DApiTests : SceneFixture
    {
        [Test]
        public void BoxAndCircleKeepTheirShapeValues()
        {
            BoxCollider2D box = Make("Box").AddComponent<BoxCollider2D>();
            box.center = new Vector2(0.5f, -1);
            box.size = new Vector2(0, 5);
            Assert.AreEqual(new Vector2(0.5f, -1), box.center);
            Assert.AreEqual(0.0001f, box.size.x, 1e-7f);
            Assert.AreEqual(ColliderErrorState2D.NoShapes, box.errorState);
            Assert.AreEqual(0, box.shapeCount);

            CircleCollider2D circle = Make("Circle").AddComponent<CircleCollider2D>();
            circle.radius = 2;
            circle.center = new Vector2(1, 0);
            Assert.AreEqual(2.0f, circle.radius);
            Assert.AreEqual(1, circle.shapeCount);
            Assert.IsTrue(circle.OverlapPoint(new Vector2(2.5f, 0)));
            Assert.IsFalse(circle.OverlapPoint(new Vector2(3.5f, 0)));
            Bounds bounds = circle.bounds;
            Assert.AreEqual(1.0f, bounds.center.x, 1e-4f);
            Assert.AreEqual(2.0f, bounds.extents.y, 1e-4f);
            Assert.IsNull(circle.attachedRigidbody);
            Assert.IsFalse(circle.isTrigger);
            circle.isTrigger = true;
            Assert.IsTrue(circle.isTrigger);
        }

        [Test]
        public void AnEdgeRefusesASinglePointAndKeepsItsOldPoints()
        {
            EdgeCollider2D edge = Make("Edge").AddComponent<EdgeCollider2D>();
            edge.points = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(2, 1) };
            Assert.AreEqual(3, edge.pointCount);
            Assert.AreEqual(2, edge.edgeCount);

            foreach (Vector2[] refused in new[] { new[] { new Vector2(5, 5) }, null })
            {
                LogCapture.Start();
                edge.points = refused;
                StringAssert.Contains("Invalid points assigned to 2D edge collider.", LogCapture.Stop());
                Assert.AreEqual(3, edge.pointCount);
                Assert.AreEqual(new Vector2(2, 1), edge.points[2]);
                Assert.AreEqual(2, edge.shapeCount);
            }

            edge.Reset();
            Assert.AreEqual(new[] { new Vector2(-0.5f, 0), new Vector2(0.5f, 0) }, edge.points);
        }

        [Test]
        public void PathIndexesOutsideThePathsRaiseOrLog()
        {
            PolygonCollider2D polygon = Make("Polygon").AddComponent<PolygonCollider2D>();
            polygon.pathCount = 2;
            var square = new[] { new Vector2(-1, -1), new Vector2(1, -1), new Vector2(1, 1), new Vector2(-1, 1) };
            polygon.SetPath(1, square);
            Assert.AreEqual(square, polygon.GetPath(1));

            var negative = Assert.Throws<ArgumentException>(() => polygon.GetPath(-1));
            Assert.AreEqual("Path -1 does not exist; negative path index is invalid.", negative.Message);
            var past = Assert.Throws<ArgumentException>(() => polygon.GetPath(2));
            Assert.AreEqual("Path 2 does not exist.", past.Message);
            Assert.Throws<ArgumentException>(() => polygon.SetPath(-1, square));

            LogCapture.Start();
            polygon.SetPath(5, square);
            StringAssert.Contains("Failed setting path. Index is out of bounds.", LogCapture.Stop());
            Assert.AreEqual(2, polygon.pathCount);
        }

        [Test]
        public void ANegativePathCountIsRefusedAndKeepsThePaths()
        {
            PolygonCollider2D polygon = Make("Polygon").AddComponent<PolygonCollider2D>();
            int points = polygon.GetTotalPointCount();
            Assert.AreEqual(5, points, "the default pentagon");
            Assert.Throws<ArgumentException>(() => polygon.pathCount = -3);
            Assert.AreEqual(1, polygon.pathCount);
            Assert.AreEqual(points, polygon.GetTotalPointCount());
        }

        [Test]
        public void PolygonPointsAreTheFirstPathAndEmptyWithoutOne()
        {
            PolygonCollider2D polygon = Make("Polygon").AddComponent<PolygonCollider2D>();
            polygon.pathCount = 0;
            Assert.IsNotNull(polygon.points);
            Assert.AreEqual(0, polygon.points.Length);
            Assert.AreEqual(ColliderErrorState2D.NoShapes, polygon.errorState);

            polygon.SetPath(0, new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1) });
            Assert.AreEqual(1, polygon.pathCount, "index 0 makes the first path");
            polygon.points = new[] { new Vector2(0, 0), new Vector2(2, 0), new Vector2(2, 2), new Vector2(0, 2) };
            Assert.AreEqual(4, polygon.GetTotalPointCount());
            Assert.AreEqual(ColliderErrorState2D.None, polygon.errorState);
            Assert.IsTrue(polygon.OverlapPoint(new Vector2(1, 1)));
        }

        [Test]
        public void PrimitivesNeedThreeSidesAndAPositiveScale()
        {
            PolygonCollider2D polygon = Make("Polygon").AddComponent<PolygonCollider2D>();
            LogCapture.Start();
            polygon.CreatePrimitive(2);
            string sides = LogCapture.Stop();
            StringAssert.Contains("Cannot create a 2D polygon primitive collider with less than two sides.", sides);
            LogCapture.Start();
            polygon.CreatePrimitive(3, new Vector2(0, 1));
            StringAssert.Contains(
                "Cannot create a 2D polygon primitive collider with an axis scale less than or equal to zero.",
                LogCapture.Stop());
            Assert.AreEqual(5, polygon.GetTotalPointCount(), "refused primitives change nothing");

            polygon.CreatePrimitive(3, new Vector2(1, 2));
            Vector2[] triangle = polygon.points;
            Assert.AreEqual(3, triangle.Length);
            Assert.AreEqual(0.0f, triangle[0].x, 1e-4f);
            Assert.AreEqual(2.0f, triangle[0].y, 1e-4f);
        }

        [Test]
        public void AMaterialHasItsNameAndClampedValues()
        {
            var material = new PhysicsMaterial2D("Ice");
            Assert.AreEqual("Ice", material.name);
            Assert.AreEqual(string.Empty, new PhysicsMaterial2D().name);
            material.friction = -1;
            Assert.AreEqual(0.0f, material.friction);
            material.friction = 200000;
            Assert.AreEqual(100000.0f, material.friction);
            material.bounciness = 0.5f;
            Assert.AreEqual(0.5f, material.bounciness);

            BoxCollider2D box = Make("Box").AddComponent<BoxCollider2D>();
            box.sharedMaterial = material;
            Assert.AreSame(material, box.sharedMaterial);
            box.sharedMaterial = null;
            Assert.IsNull(box.sharedMaterial);
            NorvoEngine.Object.DestroyImmediate(material);
        }

        [Test]
        public void EveryCallOnADestroyedColliderRaisesNullReference()
        {
            GameObject gameObject = Make("Gone");
            PolygonCollider2D polygon = gameObject.AddComponent<PolygonCollider2D>();
            BoxCollider2D box = Make("GoneBox").AddComponent<BoxCollider2D>();
            NorvoEngine.Object.DestroyImmediate(polygon);
            NorvoEngine.Object.DestroyImmediate(box);
            Assert.Throws<NullReferenceException>(() => { var unused = polygon.pathCount; });
            Assert.Throws<NullReferenceException>(() => polygon.points = new Vector2[0]);
            Assert.Throws<NullReferenceException>(() => { var unused = polygon.bounds; });
            Assert.Throws<NullReferenceException>(() => box.size = Vector2.one);
            Assert.Throws<NullReferenceException>(() => { var unused = box.isTrigger; });
        }
    }
}
