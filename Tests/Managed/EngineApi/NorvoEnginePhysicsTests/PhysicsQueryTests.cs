using System;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class PhysicsQueryTests : SceneFixture
    {
        BoxCollider MakeBox(string name, Vector3 position, int layer = 0)
        {
            GameObject gameObject = Make(name);
            gameObject.layer = layer;
            gameObject.transform.position = position;
            return gameObject.AddComponent<BoxCollider>();
        }

        static readonly Vector3 kFrom = new Vector3(0, 0, -10);

        [Test]
        public void TheMisspeltBounceThresholdIsTheSameSetting()
        {
            float before = Physics.bounceThreshold;
            try
            {
                Physics.bounceTreshold = 3.5f;
                Assert.AreEqual(3.5f, Physics.bounceThreshold);
                Physics.bounceThreshold = 1.25f;
                Assert.AreEqual(1.25f, Physics.bounceTreshold);
            }
            finally
            {
                Physics.bounceThreshold = before;
            }
        }

        [Test]
        public void AZeroDirectionFindsNothing()
        {
            MakeBox("Box", Vector3.zero);
            RaycastHit hit;
            Assert.IsFalse(Physics.Raycast(kFrom, Vector3.zero, out hit));
            Assert.IsNull(hit.collider);
            Assert.AreEqual(0, Physics.RaycastAll(kFrom, Vector3.zero).Length);
            Assert.IsFalse(Physics.Linecast(kFrom, kFrom));
        }

        [Test]
        public void DirectionsAreNormalised()
        {
            BoxCollider box = MakeBox("Box", Vector3.zero);
            RaycastHit unit, longer;
            Assert.IsTrue(Physics.Raycast(kFrom, Vector3.forward, out unit));
            Assert.IsTrue(Physics.Raycast(kFrom, Vector3.forward * 5, out longer));
            Assert.AreSame(box, unit.collider);
            Assert.AreEqual(unit.distance, longer.distance, 1e-5f);
            Assert.AreEqual(9.5f, unit.distance, 1e-3f);
            Assert.AreEqual(unit.textureCoord1, unit.textureCoord2);
        }

        [Test]
        public void LayerMasksSelectLayersByBit()
        {
            MakeBox("Box", Vector3.zero, 8);
            Assert.IsFalse(Physics.Raycast(kFrom, Vector3.forward, 100, 0));
            Assert.IsTrue(Physics.Raycast(kFrom, Vector3.forward, 100, 1 << 8));
            Assert.IsFalse(Physics.Raycast(kFrom, Vector3.forward, 100, 1 << 9));
        }

        [Test]
        public void OverlapSphereAndRaycastAllAnswerColliders()
        {
            BoxCollider near = MakeBox("Near", Vector3.zero, 2);
            BoxCollider far = MakeBox("Far", new Vector3(0, 0, 5));
            Collider[] found = Physics.OverlapSphere(Vector3.zero, 0.2f);
            Assert.AreEqual(1, found.Length);
            Assert.AreSame(near, found[0]);
            var hits = new List<Collider>();
            foreach (RaycastHit hit in Physics.RaycastAll(kFrom, Vector3.forward, 100, ~0))
                hits.Add(hit.collider);
            CollectionAssert.AreEquivalent(new Collider[] { near, far }, hits);
        }

        [Test]
        public void BadIgnoreArgumentsAreReported()
        {
            BoxCollider box = MakeBox("Box", Vector3.zero);
            Assert.Throws<NullReferenceException>(() => Physics.IgnoreCollision(null, box));
            var seen = new List<string>();
            Application.RegisterLogCallback((text, trace, type) => seen.Add(text));
            try
            {
                Assert.IsFalse(Physics.GetIgnoreLayerCollision(5, 32));
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Assert.That(seen, Has.Some.Contains("layer numbers must be between 0 and 31"));
            Assert.AreEqual(0.0f, Physics.penetrationPenaltyForce);
        }
    }
}
