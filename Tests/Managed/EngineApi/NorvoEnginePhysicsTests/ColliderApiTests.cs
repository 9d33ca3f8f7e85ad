using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ColliderApiTests : SceneFixture
    {
        [Test]
        public void BoxExtentsAreHalfTheSize()
        {
            BoxCollider box = Make("Box").AddComponent<BoxCollider>();
            box.extents = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(2, 4, 6), box.size);
            box.size = new Vector3(4, 4, 4);
            Assert.AreEqual(new Vector3(2, 2, 2), box.extents);
        }

        [Test]
        public void PrimitiveCollidersKeepTheirLocalValues()
        {
            SphereCollider sphere = Make("Sphere").AddComponent<SphereCollider>();
            sphere.radius = 2;
            sphere.center = new Vector3(0, 1, 0);
            Assert.AreEqual(2.0f, sphere.radius);
            Assert.AreEqual(new Vector3(0, 1, 0), sphere.center);
            CapsuleCollider capsule = Make("Capsule").AddComponent<CapsuleCollider>();
            capsule.direction = 5;
            capsule.height = 3;
            Assert.AreEqual(5, capsule.direction);
            Assert.AreEqual(3.0f, capsule.height);
        }

        [Test]
        public void AColliderRaycastsAgainstItselfOnly()
        {
            BoxCollider box = Make("Box").AddComponent<BoxCollider>();
            RaycastHit hit;
            Assert.IsTrue(box.Raycast(new Ray(new Vector3(0, 0, -5), Vector3.forward), out hit, 100));
            Assert.AreSame(box, hit.collider);
            box.enabled = false;
            Assert.IsFalse(box.Raycast(new Ray(new Vector3(0, 0, -5), Vector3.forward), out hit, 100));
        }

        [Test]
        public void TheMaterialGetterMakesOneInstance()
        {
            BoxCollider box = Make("Box").AddComponent<BoxCollider>();
            var shared = new PhysicMaterial("Stone");
            box.sharedMaterial = shared;
            PhysicMaterial first = box.material;
            PhysicMaterial second = box.material;
            Assert.AreSame(first, second);
            Assert.AreEqual("Stone (Instance)", first.name);
            Assert.AreSame(first, box.sharedMaterial);
        }

        [Test]
        public void CombineModesReadBackInTheScriptNumbering()
        {
            var material = new PhysicMaterial("Ice");
            material.frictionCombine = PhysicMaterialCombine.Multiply;
            Assert.AreEqual(PhysicMaterialCombine.Multiply, material.frictionCombine);
            material.bounceCombine = (PhysicMaterialCombine)7;
            Assert.AreEqual(PhysicMaterialCombine.Average, material.bounceCombine);
        }

        [Test]
        public void TheOldFrictionDirectionNameIsTheSecondDirection()
        {
            var material = new PhysicMaterial("Grain");
            material.frictionDirection = new Vector3(0, 0, 1);
            Assert.AreEqual(new Vector3(0, 0, 1), material.frictionDirection2);
            material.frictionDirection2 = new Vector3(1, 0, 0);
            Assert.AreEqual(new Vector3(1, 0, 0), material.frictionDirection);
        }

        [Test]
        public void APrimitivePlaneCarriesAMeshColliderOnItsMesh()
        {
            GameObject plane = GameObject.CreatePrimitive(PrimitiveType.Plane);
            try
            {
                MeshCollider collider = plane.GetComponent<MeshCollider>();
                Assert.IsNotNull(collider);
                Assert.IsNotNull(collider.sharedMesh);
                Assert.IsFalse(collider.convex);
            }
            finally
            {
                NorvoEngine.Object.DestroyImmediate(plane);
            }
        }
    }
}
