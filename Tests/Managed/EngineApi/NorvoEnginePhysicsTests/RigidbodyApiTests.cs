using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RigidbodyApiTests : SceneFixture
    {
        Rigidbody MakeBody(string name, Vector3 position)
        {
            GameObject gameObject = Make(name);
            gameObject.transform.position = position;
            gameObject.AddComponent<SphereCollider>();
            Rigidbody body = gameObject.AddComponent<Rigidbody>();
            body.useGravity = false;
            return body;
        }

        [Test]
        public void ConstraintsKeepOnlyTheFreezeBits()
        {
            Rigidbody body = MakeBody("Body", Vector3.zero);
            body.constraints = (RigidbodyConstraints)0xFF;
            Assert.AreEqual(RigidbodyConstraints.FreezeAll, body.constraints);
            Assert.IsTrue(body.freezeRotation);
            body.freezeRotation = false;
            Assert.AreEqual(RigidbodyConstraints.FreezePosition, body.constraints);
        }

        [Test]
        public void TheThreeFloatOverloadsMatchTheVectorOnes()
        {
            Rigidbody floats = MakeBody("Floats", Vector3.zero);
            Rigidbody vector = MakeBody("Vector", new Vector3(10, 0, 0));
            floats.AddForce(1, 2, 3, ForceMode.VelocityChange);
            vector.AddForce(new Vector3(1, 2, 3), ForceMode.VelocityChange);
            Assert.AreEqual(vector.velocity, floats.velocity);
            Assert.AreEqual(new Vector3(1, 2, 3), floats.velocity);
        }

        [Test]
        public void AZeroDirectionSweepsNothing()
        {
            Rigidbody body = MakeBody("Body", Vector3.zero);
            GameObject wall = Make("Wall");
            wall.transform.position = new Vector3(0, 0, 5);
            BoxCollider box = wall.AddComponent<BoxCollider>();
            RaycastHit hit;
            Assert.IsFalse(body.SweepTest(Vector3.zero, out hit));
            Assert.IsNull(hit.collider);
            Assert.AreEqual(0, body.SweepTestAll(Vector3.zero).Length);
            Assert.IsTrue(body.SweepTest(Vector3.forward * 3, out hit));
            Assert.AreSame(box, hit.collider);
            Assert.AreEqual(4.0f, hit.distance, 1e-3f);
            Assert.AreEqual(1, body.SweepTestAll(Vector3.forward).Length);
        }

        [Test]
        public void ValuesReadBackAsSet()
        {
            Rigidbody body = MakeBody("Body", Vector3.zero);
            body.SetMaxAngularVelocity(12);
            Assert.AreEqual(12.0f, body.maxAngularVelocity);
            body.mass = 4;
            Assert.AreEqual(4.0f, body.mass);
            body.isKinematic = true;
            Assert.IsTrue(body.isKinematic);
            body.interpolation = RigidbodyInterpolation.Interpolate;
            Assert.AreEqual(RigidbodyInterpolation.Interpolate, body.interpolation);
            body.centerOfMass = new Vector3(0, 1, 0);
            Assert.AreEqual(new Vector3(0, 1, 0), body.centerOfMass);
            Assert.AreSame(body, body.GetComponent<SphereCollider>().attachedRigidbody);
        }

        [Test]
        public void AConstantForceKeepsItsFourVectors()
        {
            Rigidbody body = MakeBody("Body", Vector3.zero);
            ConstantForce push = body.gameObject.AddComponent<ConstantForce>();
            push.force = new Vector3(1, 0, 0);
            push.relativeForce = new Vector3(0, 2, 0);
            push.torque = new Vector3(0, 0, 3);
            push.relativeTorque = new Vector3(4, 0, 0);
            Assert.AreEqual(new Vector3(1, 0, 0), push.force);
            Assert.AreEqual(new Vector3(0, 2, 0), push.relativeForce);
            Assert.AreEqual(new Vector3(0, 0, 3), push.torque);
            Assert.AreEqual(new Vector3(4, 0, 0), push.relativeTorque);
            Assert.AreEqual(Vector3.zero, body.velocity); // only the next step applies them
        }

        [Test]
        public void ADestroyedBodyRaisesNullReference()
        {
            Rigidbody body = MakeBody("Body", Vector3.zero);
            NorvoEngine.Object.DestroyImmediate(body);
            Assert.Throws<NullReferenceException>(() => body.AddForce(Vector3.up));
        }
    }
}
