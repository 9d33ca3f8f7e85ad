using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class Joint2DApiTests : SceneFixture
    {
        const float kFixedStep = 0.02f;

        T Joint<T>(string name) where T : Joint2D
        {
            GameObject gameObject = Make(name);
            Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
            body.gravityScale = 0;
            return gameObject.AddComponent<T>();
        }

        [Test]
        public void AHingeMotorCrossesInDegreesAndTurnsTheBodyAtThatSpeed()
        {
            HingeJoint2D hinge = Joint<HingeJoint2D>("Hinge");
            JointMotor2D motor = hinge.motor;
            hinge.motor = motor;
            Assert.AreEqual(motor.motorSpeed, hinge.motor.motorSpeed);
            Assert.AreEqual(motor.maxMotorTorque, hinge.motor.maxMotorTorque);

            motor.motorSpeed = 180;
            motor.maxMotorTorque = 100000;
            hinge.motor = motor;
            Assert.IsTrue(hinge.useMotor, "giving a motor switches it on");
            Assert.AreEqual(180.0f, hinge.motor.motorSpeed);
            Frames.Run(5, kFixedStep);
            Assert.AreEqual(180.0f, hinge.jointSpeed, 1.0f, "Box2D got pi radians per second");
        }

        [Test]
        public void HingeLimitsAreStoredAsGivenAndOrderedForTheSolver()
        {
            HingeJoint2D hinge = Joint<HingeJoint2D>("Hinge");
            var limits = new JointAngleLimits2D { min = 30, max = -30 };
            hinge.limits = limits;
            Assert.IsTrue(hinge.useLimits);
            Assert.AreEqual(30.0f, hinge.limits.min);
            Assert.AreEqual(-30.0f, hinge.limits.max);

            hinge.motor = new JointMotor2D { motorSpeed = 360, maxMotorTorque = 100000 };
            Frames.Run(30, kFixedStep);
            Assert.AreEqual(30.0f, hinge.jointAngle, 1.0f, "the turn stops at the upper limit of -30...30");
            Assert.AreEqual(JointLimitState2D.UpperLimit, hinge.limitState);
        }

        [Test]
        public void ASliderRaisesAnUpperLimitBelowTheLower()
        {
            SliderJoint2D slider = Joint<SliderJoint2D>("Slider");
            slider.limits = new JointTranslationLimits2D { min = 2, max = -1 };
            Assert.AreEqual(2.0f, slider.limits.min);
            Assert.AreEqual(2.0f, slider.limits.max);
            Assert.IsTrue(slider.useLimits);
        }

        [Test]
        public void SuspensionCrossesAsDampingFrequencyAndAngle()
        {
            WheelJoint2D wheel = Joint<WheelJoint2D>("Wheel");
            wheel.suspension = new JointSuspension2D { dampingRatio = 0.5f, frequency = 3, angle = 45 };
            JointSuspension2D read = wheel.suspension;
            Assert.AreEqual(0.5f, read.dampingRatio);
            Assert.AreEqual(3.0f, read.frequency);
            Assert.AreEqual(45.0f, read.angle);
        }

        [Test]
        public void JointsKeepTheirValuesAndReadZeroWithoutASolverJoint()
        {
            SpringJoint2D spring = Joint<SpringJoint2D>("Spring");
            spring.frequency = -2;
            Assert.AreEqual(0.0f, spring.frequency);
            spring.distance = 3;
            Assert.AreEqual(3.0f, spring.distance);
            spring.anchor = new Vector2(1, 2);
            Assert.AreEqual(new Vector2(1, 2), spring.anchor);

            DistanceJoint2D distance = Joint<DistanceJoint2D>("Distance");
            distance.maxDistanceOnly = true;
            Assert.IsTrue(distance.maxDistanceOnly);
            Rigidbody2D other = Make("Other").AddComponent<Rigidbody2D>();
            distance.connectedBody = other;
            Assert.AreSame(other, distance.connectedBody);

            HingeJoint2D idle = Joint<HingeJoint2D>("Idle");
            idle.gameObject.SetActive(false);
            Assert.AreEqual(JointLimitState2D.Inactive, idle.limitState);
            Assert.AreEqual(0.0f, idle.jointAngle);
            Assert.AreEqual(Vector2.zero, idle.GetReactionForce(kFixedStep));
        }
    }
}
