// Ray, Ray2D, Plane and Bounds: stored normalisation, plane sides and ray casts, box edges, growth,
// intersection and the native containment, distance and ray tests.
using NorvoEngine;
using NUnit.Framework;

namespace NorvoTests
{
    [TestFixture]
    public class GeometryTests
    {
        static Bounds Box(Vector3 min, Vector3 max)
        {
            Bounds b = new Bounds();
            b.SetMinMax(min, max);
            return b;
        }

        [Test]
        public void RaysStoreUnitDirections()
        {
            Ray ray = new Ray(Vector3.zero, new Vector3(0f, 0f, 5f));
            Assert.IsTrue(Vector3.forward.Equals(ray.direction));
            Assert.IsTrue(new Vector3(0f, 0f, 2f).Equals(ray.GetPoint(2f)));
            Assert.IsTrue(Vector3.zero.Equals(new Ray(Vector3.zero, new Vector3(0f, 0f, 0.000001f)).direction));
            ray.direction = new Vector3(3f, 0f, 0f);
            Assert.IsTrue(Vector3.right.Equals(ray.direction));
            Ray2D flat = new Ray2D(Vector2.one, new Vector2(0f, -4f));
            Assert.IsTrue(new Vector2(1f, -1f).Equals(flat.GetPoint(2f)));
            Assert.AreEqual("Origin: (0.0, 0.0, 0.0), Dir: (1.0, 0.0, 0.0)", ray.ToString());
        }

        [Test]
        public void PlanesFromNormalsAndPoints()
        {
            Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 1f, 0f));
            Assert.IsTrue(Vector3.up.Equals(p.normal));
            Assert.AreEqual(-2f, p.distance);
            Assert.AreEqual(-1f, new Plane(Vector3.up, Vector3.up).distance);
            Plane three = new Plane(Vector3.zero, Vector3.forward, Vector3.right);
            Assert.IsTrue(Vector3.up.Equals(three.normal));
            Assert.AreEqual(0f, three.distance);

            Plane ground = new Plane(Vector3.up, 0f);
            Assert.IsFalse(ground.GetSide(new Vector3(4f, 0f, 1f)));
            Assert.IsTrue(ground.SameSide(Vector3.zero, Vector3.right));
            Assert.IsFalse(ground.SameSide(Vector3.up, Vector3.down));
            Assert.IsFalse(ground.SameSide(new Vector3(0f, float.NaN, 0f), Vector3.up));
            ground.normal = new Vector3(0f, 2f, 0f);
            Assert.AreEqual(6f, ground.GetDistanceToPoint(new Vector3(0f, 3f, 0f)));
        }

        [Test]
        public void PlaneRaycasts()
        {
            Plane ground = new Plane(Vector3.up, 0f);
            float enter;
            Assert.IsTrue(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.down), out enter));
            Assert.AreEqual(5f, enter);
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0f, -5f, 0f), Vector3.down), out enter));
            Assert.AreEqual(-5f, enter);
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.right), out enter));
            Assert.AreEqual(0f, enter);
        }

        [Test]
        public void BoundsEdgesAndGrowth()
        {
            Bounds b = new Bounds(new Vector3(1f, 2f, 3f), new Vector3(2f, 4f, 6f));
            Assert.IsTrue(new Vector3(1f, 2f, 3f).Equals(b.extents));
            Assert.IsTrue(Vector3.zero.Equals(b.min));
            Assert.IsTrue(new Vector3(2f, 4f, 6f).Equals(b.max));
            b.size = new Vector3(4f, 4f, 4f);
            Assert.IsTrue(new Vector3(1f, 2f, 3f).Equals(b.center));
            b.min = Vector3.zero;
            Assert.IsTrue(new Vector3(3f, 4f, 5f).Equals(b.max));
            b.max = new Vector3(6f, 6f, 6f);
            Assert.IsTrue(Vector3.zero.Equals(b.min));

            Bounds unit = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            unit.Encapsulate(new Vector3(5f, 0f, 0f));
            Assert.IsTrue(new Vector3(-1f, -1f, -1f).Equals(unit.min));
            Assert.IsTrue(new Vector3(5f, 1f, 1f).Equals(unit.max));
            Assert.IsTrue(new Vector3(2f, 0f, 0f).Equals(unit.center));
            Assert.IsTrue(new Vector3(3f, 1f, 1f).Equals(unit.extents));
            unit.Encapsulate(new Bounds(new Vector3(0f, 10f, 0f), Vector3.zero));
            Assert.AreEqual(10f, unit.max.y);

            Bounds grown = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            grown.Expand(2f);
            Assert.IsTrue(new Vector3(2f, 2f, 2f).Equals(grown.extents));
            grown.Expand(new Vector3(2f, 0f, 0f));
            Assert.IsTrue(new Vector3(3f, 2f, 2f).Equals(grown.extents));
        }

        [TestCase(1f, true)]
        [TestCase(1.001f, false)]
        [TestCase(0.5f, true)]
        [TestCase(-2f, false)]
        [TestCase(float.NaN, false)]
        public void BoundsIntersectIncludingTouchingFaces(float otherMinX, bool expected)
        {
            Bounds a = Box(Vector3.zero, Vector3.one);
            Bounds b = Box(new Vector3(otherMinX, 0f, 0f), new Vector3(otherMinX == -2f ? -1.5f : 2f, 1f, 1f));
            Assert.AreEqual(expected, a.Intersects(b));
            Assert.AreEqual(expected, b.Intersects(a));
        }

        [Test]
        public void BoundsIntersectPerAxis()
        {
            Bounds a = Box(Vector3.zero, Vector3.one);
            Assert.IsTrue(a.Intersects(Box(Vector3.one, new Vector3(2f, 2f, 2f))));
            Assert.IsFalse(a.Intersects(Box(new Vector3(0f, 0f, 1.001f), new Vector3(1f, 1f, 2f))));
            Assert.IsFalse(a.Intersects(Box(new Vector3(0f, -3f, 0f), new Vector3(1f, -0.001f, 1f))));
            Assert.IsTrue(a.Intersects(Box(new Vector3(0.2f, 0.2f, 0.2f), new Vector3(0.3f, 0.3f, 0.3f))));
        }

        [Test]
        public void BoundsContainmentAndDistance()
        {
            Bounds unit = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            Assert.IsTrue(unit.Contains(new Vector3(1f, 0f, -1f)));
            Assert.IsFalse(unit.Contains(new Vector3(1.001f, 0f, 0f)));
            Assert.IsTrue(unit.Contains(new Vector3(float.NaN, 0f, 0f)));
            Assert.AreEqual(4f, unit.SqrDistance(new Vector3(3f, 0f, 0f)));
            Assert.AreEqual(0f, unit.SqrDistance(new Vector3(0.5f, -0.5f, 0.9f)));
            Assert.AreEqual(12f, unit.SqrDistance(new Vector3(-3f, 3f, 3f)));
        }

        [Test]
        public void BoundsRayIntersection()
        {
            Bounds unit = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            float distance;
            Assert.IsTrue(unit.IntersectRay(new Ray(Vector3.zero, Vector3.right), out distance));
            Assert.AreEqual(-1f, distance);
            distance = 42f;
            Assert.IsFalse(unit.IntersectRay(new Ray(new Vector3(5f, 0f, 0f), Vector3.right), out distance));
            Assert.AreEqual(42f, distance);
            Assert.IsTrue(unit.IntersectRay(new Ray(new Vector3(-5f, 0f, 0f), Vector3.right), out distance));
            Assert.AreEqual(4f, distance);
            Assert.IsTrue(unit.IntersectRay(new Ray(new Vector3(-5f, 0.5f, 0f), Vector3.right)));
            Assert.IsFalse(unit.IntersectRay(new Ray(new Vector3(-5f, 3f, 0f), Vector3.right)));
        }

        [Test]
        public void BoundsEquality()
        {
            Bounds a = new Bounds(Vector3.zero, Vector3.one);
            Bounds b = new Bounds(new Vector3(0.000001f, 0f, 0f), Vector3.one);
            Assert.IsTrue(a == b);
            Assert.IsFalse(a != b);
            Assert.IsFalse(a.Equals(b));
            Assert.IsTrue(a.Equals(new Bounds(Vector3.zero, Vector3.one)));
            Assert.IsFalse(a.Equals(Vector3.zero));
            Assert.AreEqual(a.center.GetHashCode() ^ a.extents.GetHashCode() << 2, a.GetHashCode());
        }
    }
}
