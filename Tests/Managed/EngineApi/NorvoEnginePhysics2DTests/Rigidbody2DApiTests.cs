using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class Rigidbody2DApiTests : SceneFixture
    {
        Rigidbody2D Body(string name, Vector2 position)
        {
            GameObject gameObject = Make(name);
            gameObject.transform.position = new Vector3(position.x, position.y, 0);
            Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
            body.gravityScale = 0;
            return body;
        }

        [Test]
        public void VelocityReadsThePreviousValueWhileAMoveIsPending()
        {
            Rigidbody2D body = Body("Mover", Vector2.zero);
            body.velocity = new Vector2(1, 0);
            body.MovePosition(new Vector2(0, 1));
            Assert.AreEqual(new Vector2(1, 0), body.velocity);
            Frames.Run(1, Time.fixedDeltaTime);
            Assert.AreEqual(1.0f, body.position.y, 0.01f, "the body arrives within one fixed step");
            Assert.AreEqual(new Vector2(1, 0), body.velocity, "and then moves on as before");
        }

        [Test]
        public void WithoutASimulatedBodyTheBodyIsAwakeAndConvertsToZero()
        {
            Rigidbody2D body = Body("Inactive", new Vector2(4, 4));
            body.gameObject.SetActive(false);
            Assert.IsTrue(body.IsAwake());
            Assert.IsFalse(body.IsSleeping());
            Assert.IsFalse(body.simulated);
            Assert.AreEqual(Vector2.zero, body.GetPoint(new Vector2(5, 5)));
            body.mass = 3;
            Assert.AreEqual(3.0f, body.mass, "stored fields are read without a body");
        }

        [TestCase(ForceMode2D.Impulse)]
        [TestCase((ForceMode2D)2)]
        public void AnyNonZeroForceModeActsAsAnImpulse(ForceMode2D mode)
        {
            Rigidbody2D body = Body("Pushed", Vector2.zero);
            body.mass = 2;
            body.AddForce(new Vector2(4, 0), mode);
            Assert.AreEqual(2.0f, body.velocity.x, 1e-4f);
        }

        [Test]
        public void PointConversionsAreInverses()
        {
            Rigidbody2D body = Body("Turned", new Vector2(3, 1));
            body.rotation = 30;
            var p = new Vector2(-2, 7);
            Vector2 back = body.GetRelativePoint(body.GetPoint(p));
            Assert.AreEqual(p.x, back.x, 1e-4f);
            Assert.AreEqual(p.y, back.y, 1e-4f);
            Vector2 local = body.GetVector(new Vector2(1, 0));
            Assert.AreEqual((float)Math.Cos(-Math.PI / 6), local.x, 1e-4f);
            Assert.AreEqual((float)Math.Sin(-Math.PI / 6), local.y, 1e-4f);
        }

        [Test]
        public void SettingsReadBackAndEnumsTravelAsIntegers()
        {
            Rigidbody2D body = Body("Settings", Vector2.zero);
            body.interpolation = RigidbodyInterpolation2D.Extrapolate;
            Assert.AreEqual(RigidbodyInterpolation2D.Extrapolate, body.interpolation);
            body.collisionDetectionMode = CollisionDetectionMode2D.Continuous;
            Assert.AreEqual(CollisionDetectionMode2D.Continuous, body.collisionDetectionMode);
            body.Sleep();
            Assert.IsTrue(body.IsSleeping());
            body.sleepMode = RigidbodySleepMode2D.NeverSleep;
            Assert.IsTrue(body.IsAwake(), "never-sleep wakes a sleeping body");
            body.isKinematic = true;
            Assert.IsTrue(body.isKinematic);
            body.angularVelocity = 90;
            Assert.AreEqual(90.0f, body.angularVelocity, 1e-3f);
        }

        [Test]
        public void ASecondDragRestoresTheBodiesOfTheFirst()
        {
            Rigidbody2D first = Body("First", Vector2.zero);
            Rigidbody2D second = Body("Second", new Vector2(5, 0));
            Rigidbody2D already = Body("Already", new Vector2(10, 0));
            already.isKinematic = true;
            MethodInfo setDragKinematic =
                typeof(Physics2D).GetMethod("SetDragKinematic", BindingFlags.NonPublic | BindingFlags.Static);
            setDragKinematic.Invoke(null, new object[] { true, new[] { first.gameObject, already.gameObject } });
            Assert.IsTrue(first.isKinematic);
            setDragKinematic.Invoke(null, new object[] { true, new[] { second.gameObject } });
            Assert.IsFalse(first.isKinematic);
            Assert.IsTrue(second.isKinematic);
            setDragKinematic.Invoke(null, new object[] { false, null });
            Assert.IsFalse(second.isKinematic);
            Assert.IsTrue(already.isKinematic, "a body kinematic before the drag is never released");

            setDragKinematic.Invoke(null, new object[] { true, new[] { first.gameObject, null } });
            NorvoEngine.Object.DestroyImmediate(first);
            Assert.DoesNotThrow(() => setDragKinematic.Invoke(null, new object[] { false, null }),
                                "a body destroyed during the drag is passed over");
        }

        [Test]
        public void EveryCallOnADestroyedBodyRaisesNullReference()
        {
            Rigidbody2D body = Body("Gone", Vector2.zero);
            NorvoEngine.Object.DestroyImmediate(body);
            Assert.Throws<NullReferenceException>(() => { var unused = body.velocity; });
            Assert.Throws<NullReferenceException>(() => body.AddForce(Vector2.one));
            Assert.Throws<NullReferenceException>(() => body.IsAwake());
            Assert.Throws<NullReferenceException>(() => body.GetPoint(Vector2.one));
        }
    }
}
