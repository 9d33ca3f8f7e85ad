using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Keeps the hits its controller's moves report.
    public class HitRecorderScript : MonoBehaviour
    {
        public readonly System.Collections.Generic.List<ControllerColliderHit> hits =
            new System.Collections.Generic.List<ControllerColliderHit>();

        void OnControllerColliderHit(ControllerColliderHit hit) { hits.Add(hit); }
    }

    [TestFixture]
    public class CharacterControllerApiTests : SceneFixture
    {
        [Test]
        public void AControllerIsNeverATrigger()
        {
            CharacterController controller = Make("Walker").AddComponent<CharacterController>();
            controller.isTrigger = true;
            Assert.IsFalse(controller.isTrigger);
        }

        [Test]
        public void MovingOntoAFloorMakesItGrounded()
        {
            GameObject floor = Make("Floor");
            floor.AddComponent<BoxCollider>().size = new Vector3(20, 1, 20);
            CharacterController controller = Make("Walker").AddComponent<CharacterController>();
            controller.transform.position = new Vector3(0, 3, 0);
            CollisionFlags flags = controller.Move(new Vector3(0, -5, 0));
            Assert.AreEqual(CollisionFlags.Below, flags);
            Assert.IsTrue(controller.isGrounded);
            Assert.AreEqual(CollisionFlags.Below, controller.collisionFlags);
            Assert.AreEqual(1.5f, controller.transform.position.y, 0.1f);
        }

        [Test]
        public void AMoveHandsItsScriptsAHitForTheColliderItTouched()
        {
            GameObject floor = Make("Floor");
            BoxCollider box = floor.AddComponent<BoxCollider>();
            box.size = new Vector3(20, 1, 20);
            CharacterController controller = Make("Walker").AddComponent<CharacterController>();
            HitRecorderScript recorder = controller.gameObject.AddComponent<HitRecorderScript>();
            controller.transform.position = new Vector3(0, 3, 0);
            controller.Move(new Vector3(0, -5, 0));

            Assert.That(recorder.hits.Count >= 1);
            ControllerColliderHit hit = recorder.hits[0];
            Assert.AreSame(controller, hit.controller);
            Assert.AreSame(box, hit.collider);
            Assert.AreSame(floor, hit.gameObject);
            Assert.AreSame(floor.transform, hit.transform);
            Assert.IsNull(hit.rigidbody, "the floor has no body");
            Assert.AreEqual(1.0f, hit.normal.y, 1e-3f);
            Assert.AreEqual(-1.0f, hit.moveDirection.y, 1e-3f);
            Assert.AreEqual(5.0f, hit.moveLength, 1e-3f);
            Assert.AreEqual(0.5f, hit.point.y, 0.05f, "on the floor's top face");
            Assert.IsFalse(hit.push);
            hit.push = true;
            Assert.IsTrue(hit.push);
        }

        [Test]
        public void ShapeValuesReadBack()
        {
            CharacterController controller = Make("Walker").AddComponent<CharacterController>();
            controller.radius = 0.5f;
            controller.height = 3;
            controller.center = new Vector3(0, 1, 0);
            controller.slopeLimit = 30;
            controller.stepOffset = 0.2f;
            controller.detectCollisions = false;
            Assert.AreEqual(0.5f, controller.radius);
            Assert.AreEqual(3.0f, controller.height);
            Assert.AreEqual(new Vector3(0, 1, 0), controller.center);
            Assert.AreEqual(30.0f, controller.slopeLimit);
            Assert.AreEqual(0.2f, controller.stepOffset);
            Assert.IsFalse(controller.detectCollisions);
        }

        [Test]
        public void ADestroyedControllerThrows()
        {
            CharacterController controller = Make("Walker").AddComponent<CharacterController>();
            NorvoEngine.Object.DestroyImmediate(controller);
            Assert.Throws<System.NullReferenceException>(() => controller.Move(Vector3.zero));
        }

        [Test]
        public void ARaycastColliderKeepsItsLengthAndCenter()
        {
            RaycastCollider ray = Make("Ray").AddComponent<RaycastCollider>();
            ray.length = 3;
            ray.center = new Vector3(0, 2, 0);
            Assert.AreEqual(3.0f, ray.length);
            Assert.AreEqual(new Vector3(0, 2, 0), ray.center);
        }
    }
}
