using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Keeps the collisions its game object was told about on entering.
    public class Collision2DRecorder : MonoBehaviour
    {
        public readonly List<Collision2D> entered = new List<Collision2D>();

        void OnCollisionEnter2D(Collision2D collision) { entered.Add(collision); }
    }

    [TestFixture]
    public class Collision2DMessageTests : SceneFixture
    {
        [Test]
        public void EachSideHearsTheOtherSideWithTheNormalPointingIntoItself()
        {
            GameObject ground = Make("Ground");
            BoxCollider2D groundBox = ground.AddComponent<BoxCollider2D>();
            groundBox.size = new Vector2(10, 1);
            Collision2DRecorder groundRecorder = ground.AddComponent<Collision2DRecorder>();

            GameObject crate = Make("Crate");
            crate.transform.position = new Vector3(0, 1.5f, 0);
            BoxCollider2D crateBox = crate.AddComponent<BoxCollider2D>();
            Rigidbody2D crateBody = crate.AddComponent<Rigidbody2D>();
            Collision2DRecorder crateRecorder = crate.AddComponent<Collision2DRecorder>();

            Frames.Run(30, 0.02f);

            Assert.AreEqual(1, crateRecorder.entered.Count);
            Collision2D onCrate = crateRecorder.entered[0];
            Assert.AreSame(groundBox, onCrate.collider);
            Assert.IsNull(onCrate.rigidbody);
            Assert.AreSame(ground.transform, onCrate.transform);
            Assert.Greater(onCrate.contacts.Length, 0);
            foreach (ContactPoint2D contact in onCrate.contacts)
            {
                Assert.AreSame(onCrate.collider, contact.collider);
                Assert.AreSame(crateBox, contact.otherCollider);
                Assert.AreEqual(1.0f, contact.normal.y, 1e-3f);
            }

            Assert.AreEqual(1, groundRecorder.entered.Count);
            Collision2D onGround = groundRecorder.entered[0];
            Assert.AreSame(crateBox, onGround.collider);
            Assert.AreSame(crateBody, onGround.rigidbody);
            Assert.AreSame(crate, onGround.gameObject);
            foreach (ContactPoint2D contact in onGround.contacts)
            {
                Assert.AreSame(groundBox, contact.otherCollider);
                Assert.AreEqual(-1.0f, contact.normal.y, 1e-3f);
            }
            Assert.AreEqual(-onCrate.relativeVelocity.y, onGround.relativeVelocity.y, 1e-4f);
        }
    }
}
