using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SampleControllerTests : SceneFixture
    {
        const int kSpaceKey = 32;

        [TestCase(50f, 50f, 15f, 60f)]
        [TestCase(10f, 10f, 5f, 15f)]
        [TestCase(10f, 10f, -5f, 5f)]
        [TestCase(2f, 2f, -5f, 357f)]
        [TestCase(2f, 2f, -65f, 300f)]
        [TestCase(310f, 310f, -15f, 300f)]
        [TestCase(350f, 350f, 5f, 355f)]
        [TestCase(358f, 358f, 5f, 3f)]
        [TestCase(358f, 358f, 80f, 60f)]
        [TestCase(100f, 100f, 30f, 130f)]
        [TestCase(60f, 60f, 0f, 60f)]
        public void ThePitchStopsAtSixtyEitherSideOfTheHorizon(float previous, float current, float delta, float next)
        {
            Assert.AreEqual(next, PitchLookController.NextPitch(previous, current, delta), 1e-4f);
        }

        [Test]
        public void TheStickTiltsTheObjectUntilItsLimits()
        {
            PitchLookController look = Make("Eyes").AddComponent<PitchLookController>();
            look.stick = Make("Stick").AddComponent<OnScreenStick>();
            look.transform.localEulerAngles = new Vector3(0f, 30f, 0f);
            look.stick.deflection = new Vector2(0f, -1f);
            Frames.Run(20);
            Assert.AreEqual(60f, look.transform.localEulerAngles.x, 1e-3f);
            Assert.AreEqual(30f, look.transform.localEulerAngles.y, 1e-3f);
            look.stick.deflection = new Vector2(0f, 1f);
            Frames.Run(13);
            Assert.AreEqual(355f, look.transform.localEulerAngles.x, 1e-2f, "past the horizon it wraps below 360");
            Frames.Run(20);
            Assert.AreEqual(300f, look.transform.localEulerAngles.x, 1e-2f);
        }

        // A walker on a floor that it treats as ground, or not.
        RigidbodyWalker MakeWalker(bool floorIsGround)
        {
            GameObject floor = Make("Floor");
            floor.AddComponent<BoxCollider>().size = new Vector3(40f, 1f, 40f);
            floor.transform.position = new Vector3(0f, -0.5f, 0f);
            GameObject walkerObject = Make("Walker");
            walkerObject.transform.position = new Vector3(0f, 0.55f, 0f);
            walkerObject.AddComponent<BoxCollider>();
            walkerObject.AddComponent<Rigidbody>();
            RigidbodyWalker walker = walkerObject.AddComponent<RigidbodyWalker>();
            walker.moveStick = Make("Move Stick").AddComponent<OnScreenStick>();
            walker.lookStick = Make("Look Stick").AddComponent<OnScreenStick>();
            GameObject elsewhere = Make("Elsewhere");
            elsewhere.transform.position = new Vector3(100f, 0f, 0f);
            walker.groundCollider = floorIsGround ? floor.GetComponent<Collider>() : elsewhere.AddComponent<BoxCollider>();
            // One physics step a frame.
            Frames.Run(10, Time.fixedDeltaTime);
            return walker;
        }

        [Test]
        public void TheWalkerSteersOnItsGroundAtItsSpeed()
        {
            RigidbodyWalker walker = MakeWalker(true);
            Rigidbody body = walker.GetComponent<Rigidbody>();
            Assert.IsTrue(walker.IsGrounded());
            Assert.IsTrue(body.freezeRotation);
            Assert.IsFalse(body.useGravity);
            walker.moveStick.deflection = new Vector2(0f, 1f);
            Frames.Run(5, Time.fixedDeltaTime);
            Assert.AreEqual(10f, body.velocity.z, 0.2f);
            Assert.AreEqual(0f, body.velocity.x, 0.2f);
            Assert.Greater(walker.transform.position.z, 0.5f);
        }

        [Test]
        public void AnotherColliderThanTheGroundDoesNotGroundTheWalker()
        {
            RigidbodyWalker walker = MakeWalker(false);
            Assert.IsFalse(walker.IsGrounded());
            walker.moveStick.deflection = new Vector2(1f, 1f);
            walker.lookStick.deflection = new Vector2(1f, 0f);
            Frames.Run(5, Time.fixedDeltaTime);
            Rigidbody body = walker.GetComponent<Rigidbody>();
            Assert.AreEqual(0f, body.velocity.x, 1e-3f);
            Assert.AreEqual(0f, body.velocity.z, 1e-3f);
            Assert.AreEqual(0f, walker.transform.eulerAngles.y, 1e-3f, "nor does it turn");
        }

        [Test]
        public void AJumpKeepsTheHorizontalSpeedOfBeforeTheStep()
        {
            RigidbodyWalker walker = MakeWalker(true);
            Rigidbody body = walker.GetComponent<Rigidbody>();
            walker.moveStick.deflection = new Vector2(0f, 1f);
            DeviceInput.Key(kSpaceKey, true);
            try
            {
                Frames.Run(1, Time.fixedDeltaTime);
                Assert.AreEqual(0f, body.velocity.z, 0.05f, "standing before the step, so no forward speed");
                Assert.Greater(body.velocity.y, 5f, "about √(2 × 2 × 10) up");
                // Held on: every step still on the ground jumps again from the speed before it.
                Frames.Run(10, Time.fixedDeltaTime);
            }
            finally
            {
                DeviceInput.Key(kSpaceKey, false);
            }
            Assert.IsFalse(walker.IsGrounded());
            Assert.AreEqual(0f, body.velocity.z, 0.05f, "and in the air it does not steer");
        }

        [Test]
        public void TheLookStickTurnsAGroundedWalkerAboutItsUpAxis()
        {
            RigidbodyWalker walker = MakeWalker(true);
            walker.lookStick.deflection = new Vector2(0.5f, 0f);
            Frames.Run(4, Time.fixedDeltaTime);
            Assert.AreEqual(30f, walker.transform.eulerAngles.y, 0.5f);
        }
    }
}
