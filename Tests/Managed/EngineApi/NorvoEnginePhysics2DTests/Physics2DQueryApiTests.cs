using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class Physics2DQueryApiTests : SceneFixture
    {
        const int kIgnoreRaycastLayer = 2;

        BoxCollider2D Box(string name, Vector2 position, int layer = 0)
        {
            GameObject gameObject = Make(name);
            gameObject.layer = layer;
            gameObject.transform.position = new Vector3(position.x, position.y, 0);
            BoxCollider2D box = gameObject.AddComponent<BoxCollider2D>();
            box.size = new Vector2(1, 1);
            return box;
        }

        [Test]
        public void ShortRaycastSearchesTheWholeRayOverEveryDefaultLayer()
        {
            BoxCollider2D near = Box("Near", new Vector2(3.5f, 0));
            RaycastHit2D hit = Physics2D.Raycast(Vector2.zero, new Vector2(1, 0));
            Assert.IsTrue(hit);
            Assert.AreSame(near, hit.collider);
            Assert.AreEqual(3.0f, hit.fraction, 1e-3f, "an infinite ray's fraction is the distance travelled");
            Assert.AreEqual(3.0f, hit.point.x, 1e-3f);

            near.gameObject.layer = kIgnoreRaycastLayer;
            Assert.IsFalse(Physics2D.Raycast(Vector2.zero, new Vector2(1, 0)), "layer 2 is outside the default mask");
        }

        [Test]
        public void ShortNonAllocFormsPassTheDefaultMask()
        {
            BoxCollider2D box = Box("Wall", new Vector2(2, 0), kIgnoreRaycastLayer);
            var results = new RaycastHit2D[2];
            Assert.AreEqual(0, Physics2D.LinecastNonAlloc(Vector2.zero, new Vector2(5, 0), results));
            Assert.AreEqual(1, Physics2D.LinecastNonAlloc(Vector2.zero, new Vector2(5, 0), results, ~0));

            var ray = new Ray(new Vector3(2, 0, -10), Vector3.forward);
            Assert.AreEqual(0, Physics2D.GetRayIntersectionNonAlloc(ray, results));
            box.gameObject.layer = 0;
            Assert.AreEqual(1, Physics2D.GetRayIntersectionNonAlloc(ray, results), "the distance defaults to +infinity");
            Assert.AreSame(box, results[0].collider);
        }

        [Test]
        public void AMissIsAZeroedHitThatConvertsToFalse()
        {
            RaycastHit2D hit = Physics2D.Raycast(new Vector2(100, 100), new Vector2(0, 1), 5);
            Assert.IsFalse(hit);
            Assert.IsNull(hit.collider);
            Assert.IsNull(hit.rigidbody);
            Assert.IsNull(hit.transform);
            Assert.AreEqual(Vector2.zero, hit.point);
            Assert.AreEqual(0.0f, hit.fraction);
            Assert.AreEqual(0, Physics2D.RaycastAll(new Vector2(100, 100), new Vector2(0, 1), 5).Length,
                            "All forms answer an empty array, never null");
        }

        [Test]
        public void CompareToSortsHitsWithoutAColliderLast()
        {
            Box("A", new Vector2(2, 0));
            Box("B", new Vector2(5, 0));
            RaycastHit2D[] found = Physics2D.RaycastAll(Vector2.zero, new Vector2(1, 0), 10);
            Assert.AreEqual(2, found.Length);
            var hits = new[] { new RaycastHit2D(), found[1], found[0] };
            Array.Sort(hits, (a, b) => a.CompareTo(b));
            Assert.AreSame(found[0].collider, hits[0].collider);
            Assert.AreSame(found[1].collider, hits[1].collider);
            Assert.IsNull(hits[2].collider);
        }

        [Test]
        public void RaycastNonAllocWritesTheNearestHitsItHasRoomFor()
        {
            for (int i = 0; i < 5; ++i)
                Box("Box" + i, new Vector2(2 + 2 * i, 0));
            var results = new RaycastHit2D[2];
            Assert.AreEqual(2, Physics2D.RaycastNonAlloc(Vector2.zero, new Vector2(1, 0), results, 100));
            Assert.AreEqual("Box0", results[0].collider.name);
            Assert.AreEqual("Box1", results[1].collider.name);
            Assert.AreEqual(1.5f, results[0].distance, 1e-3f);
            Assert.AreEqual(0, Physics2D.RaycastNonAlloc(Vector2.zero, new Vector2(1, 0), null, 100));
        }

        [Test]
        public void OverlapNonAllocLeavesTheUnusedElementsAlone()
        {
            BoxCollider2D inside = Box("Inside", Vector2.zero);
            BoxCollider2D farA = Box("FarA", new Vector2(50, 0));
            BoxCollider2D farB = Box("FarB", new Vector2(60, 0));
            var results = new Collider2D[] { farA, farA, farB };
            Assert.AreEqual(1, Physics2D.OverlapCircleNonAlloc(Vector2.zero, 1, results));
            Assert.AreSame(inside, results[0]);
            Assert.AreSame(farA, results[1]);
            Assert.AreSame(farB, results[2]);
        }

        [Test]
        public void OverlapsFindTheCollidersUnderAPointOrInACircle()
        {
            BoxCollider2D box = Box("Box", Vector2.zero);
            Box("Other", new Vector2(3, 0));
            Assert.AreSame(box, Physics2D.OverlapPoint(new Vector2(0.2f, 0.2f)));
            Assert.IsNull(Physics2D.OverlapPoint(new Vector2(1.5f, 0)));
            Assert.AreEqual(2, Physics2D.OverlapCircleAll(new Vector2(1.5f, 0), 1.2f).Length);
            Assert.AreEqual(0, Physics2D.OverlapAreaAll(new Vector2(10, 10), new Vector2(11, 11)).Length);
        }

        [Test]
        public void IterationCountsBelowTwoBecomeOne()
        {
            int saved = Physics2D.velocityIterations;
            try
            {
                foreach (int given in new[] { 0, 1 })
                {
                    Physics2D.velocityIterations = given;
                    Assert.AreEqual(1, Physics2D.velocityIterations, "given " + given);
                }
                Physics2D.velocityIterations = 2;
                Assert.AreEqual(2, Physics2D.velocityIterations);
            }
            finally
            {
                Physics2D.velocityIterations = saved;
            }
        }

        [Test]
        public void TuningValuesAreClampedAndTheTwoCallbackFlagsAreOneSetting()
        {
            float savedPenetration = Physics2D.minPenetrationForPenalty;
            bool savedStops = Physics2D.changeStopsCallbacks;
            try
            {
                Physics2D.minPenetrationForPenalty = 5;
                Assert.AreEqual(1.0f, Physics2D.minPenetrationForPenalty);
                Physics2D.deleteStopsCallbacks = !savedStops;
                Assert.AreEqual(!savedStops, Physics2D.changeStopsCallbacks);
                Physics2D.changeStopsCallbacks = savedStops;
                Assert.AreEqual(savedStops, Physics2D.deleteStopsCallbacks);
            }
            finally
            {
                Physics2D.minPenetrationForPenalty = savedPenetration;
                Physics2D.changeStopsCallbacks = savedStops;
            }
        }

        [Test]
        public void LayerNumbersOutsideTheMatrixAreLoggedAndChangeNothing()
        {
            LogCapture.Start();
            Physics2D.IgnoreLayerCollision(3, 40);
            bool ignored = Physics2D.GetIgnoreLayerCollision(3, 40);
            string log = LogCapture.Stop();
            StringAssert.Contains("Failed IgnoreLayerCollision : layer numbers must be between 0 and 31", log);
            StringAssert.Contains("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31", log);
            Assert.IsFalse(ignored);
            Assert.IsFalse(Physics2D.GetIgnoreLayerCollision(3, 4));
        }

        [Test]
        public void IgnoreCollisionIsSymmetricAndTreatsADestroyedColliderAsNull()
        {
            BoxCollider2D a = Box("A", Vector2.zero);
            BoxCollider2D b = Box("B", new Vector2(3, 0));
            Physics2D.IgnoreCollision(a, b);
            Assert.IsTrue(Physics2D.GetIgnoreCollision(b, a));
            Physics2D.IgnoreCollision(a, a);
            Assert.IsFalse(Physics2D.GetIgnoreCollision(a, a));
            Physics2D.IgnoreCollision(a, b, false);
            Assert.IsFalse(Physics2D.GetIgnoreCollision(a, b));

            NorvoEngine.Object.DestroyImmediate(b);
            Assert.DoesNotThrow(() => Physics2D.IgnoreCollision(a, b));
            Assert.IsFalse(Physics2D.GetIgnoreCollision(a, b));
        }

        [Test]
        public void EveryCastFamilyFindsTheWallInItsThreeForms()
        {
            BoxCollider2D wall = Box("Wall", new Vector2(5, 0));
            var right = new Vector2(1, 0);
            var results = new RaycastHit2D[1];
            var ray = new Ray(new Vector3(5, 0, -10), Vector3.forward);
            // Each family's fraction: the line is 10 long, the others search an infinite ray.
            var families = new[] {
                new { name = "Linecast", single = Physics2D.Linecast(Vector2.zero, new Vector2(10, 0)),
                      all = Physics2D.LinecastAll(Vector2.zero, new Vector2(10, 0)),
                      count = Physics2D.LinecastNonAlloc(Vector2.zero, new Vector2(10, 0), results), fraction = 0.45f },
                new { name = "Raycast", single = Physics2D.Raycast(Vector2.zero, right),
                      all = Physics2D.RaycastAll(Vector2.zero, right),
                      count = Physics2D.RaycastNonAlloc(Vector2.zero, right, results), fraction = 4.5f },
                new { name = "CircleCast", single = Physics2D.CircleCast(Vector2.zero, 0.5f, right),
                      all = Physics2D.CircleCastAll(Vector2.zero, 0.5f, right),
                      count = Physics2D.CircleCastNonAlloc(Vector2.zero, 0.5f, right, results), fraction = 4.0f },
                new { name = "BoxCast", single = Physics2D.BoxCast(Vector2.zero, new Vector2(1, 1), 0, right),
                      all = Physics2D.BoxCastAll(Vector2.zero, new Vector2(1, 1), 0, right),
                      count = Physics2D.BoxCastNonAlloc(Vector2.zero, new Vector2(1, 1), 0, right, results),
                      fraction = 4.0f },
                new { name = "GetRayIntersection", single = Physics2D.GetRayIntersection(ray),
                      all = Physics2D.GetRayIntersectionAll(ray),
                      count = Physics2D.GetRayIntersectionNonAlloc(ray, results), fraction = 10.0f },
            };
            foreach (var family in families)
            {
                Assert.AreSame(wall, family.single.collider, family.name);
                Assert.AreEqual(family.fraction, family.single.fraction, 0.02f, family.name);
                Assert.AreEqual(1, family.all.Length, family.name);
                Assert.AreEqual(family.single.fraction, family.all[0].fraction, 1e-5f, family.name);
                Assert.AreEqual(1, family.count, family.name);
            }
            Assert.AreSame(wall, Physics2D.OverlapArea(new Vector2(4, -1), new Vector2(6, 1)));
            Assert.AreSame(wall, Physics2D.OverlapCircle(new Vector2(6, 0), 0.6f));
            Assert.AreEqual(1, Physics2D.OverlapPointAll(new Vector2(5, 0)).Length);
        }
    }
}
