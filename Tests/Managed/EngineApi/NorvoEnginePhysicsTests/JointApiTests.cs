using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class JointApiTests : SceneFixture
    {
        HingeJoint MakeHinge(string name)
        {
            GameObject gameObject = Make(name);
            gameObject.AddComponent<Rigidbody>();
            return gameObject.AddComponent<HingeJoint>();
        }

        static float Reserved(JointLimits limits, string field)
        {
            FieldInfo info = typeof(JointLimits).GetField(field, BindingFlags.NonPublic | BindingFlags.Instance);
            return (float)info.GetValue(limits);
        }

        static JointLimits WithReserved(JointLimits limits, float minHardness, float maxHardness)
        {
            object boxed = limits;
            typeof(JointLimits).GetField("m_MinHardness", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(boxed, minHardness);
            typeof(JointLimits).GetField("m_MaxHardness", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(boxed, maxHardness);
            return (JointLimits)boxed;
        }

        [Test]
        public void AMotorsFreeSpinIsOffByDefaultAndReachesTheJointWhenSet()
        {
            Assert.IsFalse(new JointMotor().freeSpin);
            HingeJoint hinge = MakeHinge("Door");
            JointMotor motor = hinge.motor;
            Assert.IsFalse(motor.freeSpin);
            motor.freeSpin = true;
            motor.targetVelocity = 90;
            hinge.motor = motor;
            Assert.IsTrue(hinge.motor.freeSpin);
            Assert.AreEqual(90.0f, hinge.motor.targetVelocity);
        }

        [Test]
        public void BouncynessAndBouncinessAreOneField()
        {
            SoftJointLimit limit = new SoftJointLimit();
            limit.bounciness = 0.25f;
            Assert.AreEqual(0.25f, limit.bouncyness);
            limit.bouncyness = 0.75f;
            Assert.AreEqual(0.75f, limit.bounciness);
        }

        [Test]
        public void WritingBackLimitsKeepsTheReservedFloats()
        {
            HingeJoint hinge = MakeHinge("Door");
            hinge.limits = WithReserved(hinge.limits, 0.5f, 0.25f);
            JointLimits limits = hinge.limits;
            limits.min = -30;
            hinge.limits = limits;
            JointLimits back = hinge.limits;
            Assert.AreEqual(-30.0f, back.min);
            Assert.AreEqual(0.5f, Reserved(back, "m_MinHardness"));
            Assert.AreEqual(0.25f, Reserved(back, "m_MaxHardness"));
        }

        [Test]
        public void ACopyNotWrittenBackChangesNothing()
        {
            HingeJoint hinge = MakeHinge("Door");
            JointLimits limits = hinge.limits;
            limits.max = 45;
            Assert.AreEqual(0.0f, hinge.limits.max);
        }

        [Test]
        public void OutOfRangeHingeLimitsReadBackAsSet()
        {
            HingeJoint hinge = MakeHinge("Door");
            JointLimits limits = new JointLimits();
            limits.min = 400;
            limits.max = -400;
            hinge.limits = limits;
            Assert.AreEqual(400.0f, hinge.limits.min);
            Assert.AreEqual(-400.0f, hinge.limits.max);
        }

        [Test]
        public void AnInfiniteBreakForceReadsInfinite()
        {
            HingeJoint hinge = MakeHinge("Door");
            Assert.IsTrue(float.IsPositiveInfinity(hinge.breakForce));
            hinge.breakTorque = 12;
            Assert.AreEqual(12.0f, hinge.breakTorque);
        }

        [Test]
        public void ConnectedBodyAndSwitchesReadBackAsSet()
        {
            HingeJoint hinge = MakeHinge("Door");
            Rigidbody frame = Make("Frame").AddComponent<Rigidbody>();
            hinge.connectedBody = frame;
            Assert.AreSame(frame, hinge.connectedBody);
            hinge.connectedBody = null;
            Assert.IsNull(hinge.connectedBody);
            hinge.useSpring = true;
            hinge.enableCollision = true;
            Assert.IsTrue(hinge.useSpring);
            Assert.IsFalse(hinge.useMotor);
            Assert.IsTrue(hinge.enableCollision);
            hinge.axis = Vector3.up;
            Assert.AreEqual(Vector3.up, hinge.axis);
            Assert.AreEqual(0.0f, hinge.angle);
        }

        [Test]
        public void ANewSpringJointHasItsDefaults()
        {
            GameObject gameObject = Make("Weight");
            SpringJoint spring = gameObject.AddComponent<SpringJoint>();
            Assert.AreEqual(0.0f, spring.minDistance);
            Assert.AreEqual(0.5f, spring.maxDistance);
            Assert.AreEqual(2.0f, spring.spring);
            Assert.AreEqual(0.2f, spring.damper, 1e-6f);
            spring.minDistance = 3;
            Assert.AreEqual(3.0f, spring.minDistance);
            Assert.IsNotNull(gameObject.GetComponent<Rigidbody>());
        }

        [Test]
        public void AFixedJointIsAJoint()
        {
            GameObject gameObject = Make("Bolted");
            FixedJoint joint = gameObject.AddComponent<FixedJoint>();
            Assert.AreSame(joint, gameObject.GetComponent<Joint>());
            Assert.AreEqual(Vector3.zero, joint.anchor);
        }

        [Test]
        public void CharacterJointLimitsReadBackAsWritten()
        {
            CharacterJoint joint = Make("Limb").AddComponent<CharacterJoint>();
            Assert.AreEqual(-20.0f, joint.lowTwistLimit.limit);
            SoftJointLimit limit = joint.swing1Limit;
            limit.limit = 25;
            limit.bouncyness = 0.5f;
            joint.swing1Limit = limit;
            Assert.AreEqual(25.0f, joint.swing1Limit.limit);
            Assert.AreEqual(0.5f, joint.swing1Limit.bounciness);
            Assert.AreEqual(50.0f, joint.rotationDrive.positionSpring);
        }

        [Test]
        public void ConfigurableJointStartsFreeAndTakesItsEnums()
        {
            ConfigurableJoint joint = Make("Configured").AddComponent<ConfigurableJoint>();
            Assert.AreEqual(ConfigurableJointMotion.Free, joint.xMotion);
            joint.angularXMotion = ConfigurableJointMotion.Limited;
            Assert.AreEqual(ConfigurableJointMotion.Limited, joint.angularXMotion);
            joint.rotationDriveMode = RotationDriveMode.Slerp;
            Assert.AreEqual(RotationDriveMode.Slerp, joint.rotationDriveMode);
            JointDrive drive = joint.slerpDrive;
            Assert.AreEqual(3.4028235e38f, drive.maximumForce);
            drive.mode = JointDriveMode.Position;
            joint.slerpDrive = drive;
            Assert.AreEqual(JointDriveMode.Position, joint.slerpDrive.mode);
            Assert.AreEqual(5.0f, joint.projectionAngle);
            joint.swapBodies = true;
            Assert.IsTrue(joint.swapBodies);
        }
    }
}
