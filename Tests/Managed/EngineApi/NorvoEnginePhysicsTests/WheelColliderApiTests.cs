using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class WheelColliderApiTests : SceneFixture
    {
        // A wheel on a child of a body, added once the child hangs under it.
        WheelCollider MakeWheel(GameObject body, Vector3 localPosition)
        {
            GameObject child = Make("Wheel", body.transform);
            child.transform.localPosition = localPosition;
            WheelCollider wheel = child.AddComponent<WheelCollider>();
            wheel.radius = 0.3f;
            wheel.suspensionDistance = 0.2f;
            JointSpring spring = new JointSpring();
            spring.spring = 5000;
            spring.damper = 500;
            wheel.suspensionSpring = spring;
            return wheel;
        }

        GameObject MakeBody(Vector3 position)
        {
            GameObject body = Make("Cart");
            body.transform.position = position;
            body.AddComponent<BoxCollider>().size = new Vector3(1.2f, 0.2f, 2);
            body.AddComponent<Rigidbody>().mass = 100;
            return body;
        }

        static WheelFrictionCurve Curve(float extremumSlip, float asymptoteSlip)
        {
            WheelFrictionCurve curve = new WheelFrictionCurve();
            curve.extremumSlip = extremumSlip;
            curve.extremumValue = 20000;
            curve.asymptoteSlip = asymptoteSlip;
            curve.asymptoteValue = 10000;
            curve.stiffnessFactor = 1;
            return curve;
        }

        [Test]
        public void ACartDroppedOnAPlaneSettlesOnAllFourWheels()
        {
            GameObject ground = GameObject.CreatePrimitive(PrimitiveType.Plane);
            try
            {
                MeshCollider plane = ground.GetComponent<MeshCollider>();
                GameObject body = MakeBody(new Vector3(0, 1.5f, 0));
                WheelCollider[] wheels = {
                    MakeWheel(body, new Vector3(-0.6f, 0, -1)), MakeWheel(body, new Vector3(0.6f, 0, -1)),
                    MakeWheel(body, new Vector3(-0.6f, 0, 1)), MakeWheel(body, new Vector3(0.6f, 0, 1))
                };
                Frames.Run(150, 0.02f);
                Assert.Less(body.GetComponent<Rigidbody>().velocity.magnitude, 0.05f);
                foreach (WheelCollider wheel in wheels)
                {
                    Assert.IsTrue(wheel.isGrounded);
                    WheelHit hit;
                    Assert.IsTrue(wheel.GetGroundHit(out hit));
                    Assert.AreSame(plane, hit.collider);
                    Assert.AreEqual(0.0f, hit.point.y, 1e-3f);
                    Assert.AreEqual(1.0f, hit.normal.y, 1e-4f);
                    Assert.Greater(hit.force, 0.0f);
                }
            }
            finally
            {
                NorvoEngine.Object.DestroyImmediate(ground);
            }
        }

        [Test]
        public void AnAirborneWheelKeepsTheCallersHit()
        {
            WheelCollider wheel = MakeWheel(MakeBody(new Vector3(0, 50, 0)), Vector3.zero);
            WheelHit hit = new WheelHit();
            hit.force = 7;
            Assert.IsFalse(wheel.GetGroundHit(out hit));
            Assert.AreEqual(7.0f, hit.force);
            Assert.IsFalse(wheel.isGrounded);
            Assert.AreEqual(0.0f, wheel.rpm);
        }

        [Test]
        public void ValuesReadBackThroughTheStructs()
        {
            WheelCollider wheel = MakeWheel(MakeBody(new Vector3(0, 50, 0)), Vector3.zero);
            wheel.center = new Vector3(0, 0.5f, 0);
            wheel.mass = 0;
            wheel.forwardFriction = Curve(2, 1);
            wheel.steerAngle = 30;
            wheel.motorTorque = 5;
            Assert.AreEqual(new Vector3(0, 0.5f, 0), wheel.center);
            Assert.AreEqual(0.00001f, wheel.mass);
            Assert.AreEqual(5000.0f, wheel.suspensionSpring.spring);
            Assert.AreEqual(500.0f, wheel.suspensionSpring.damper);
            Assert.AreEqual(2.0f, wheel.forwardFriction.extremumSlip);
            Assert.AreEqual(1.0f, wheel.forwardFriction.asymptoteSlip);
            Assert.AreEqual(1.0f, wheel.sidewaysFriction.extremumSlip);
            Assert.AreEqual(30.0f, wheel.steerAngle, 1e-4f);
            Assert.AreEqual(5.0f, wheel.motorTorque);
            Assert.AreEqual(0.0f, wheel.brakeTorque);
        }

        [Test]
        public void AWheelWithoutABodyLogsAndIsNotGrounded()
        {
            LogCapture.Start();
            WheelCollider wheel = Make("Loose").AddComponent<WheelCollider>();
            string log = LogCapture.Stop();
            StringAssert.Contains("WheelCollider requires an attached Rigidbody to function.", log);
            Assert.IsFalse(wheel.isGrounded);
            wheel.steerAngle = 30;
            Assert.AreEqual(0.0f, wheel.steerAngle);
        }

        [Test]
        public void ADestroyedWheelThrows()
        {
            WheelCollider wheel = MakeWheel(MakeBody(new Vector3(0, 50, 0)), Vector3.zero);
            NorvoEngine.Object.DestroyImmediate(wheel);
            WheelHit hit;
            Assert.Throws<System.NullReferenceException>(() => wheel.GetGroundHit(out hit));
        }
    }
}
