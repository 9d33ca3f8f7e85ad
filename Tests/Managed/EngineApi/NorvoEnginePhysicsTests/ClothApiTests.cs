using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ClothApiTests : SceneFixture
    {
        // A 5 x 5 grid of vertices a quarter metre apart, facing up.
        static Mesh MakeGrid()
        {
            var vertices = new Vector3[25];
            var normals = new Vector3[25];
            for (int z = 0; z < 5; ++z)
                for (int x = 0; x < 5; ++x)
                {
                    vertices[z * 5 + x] = new Vector3(x * 0.25f - 0.5f, 0, z * 0.25f - 0.5f);
                    normals[z * 5 + x] = new Vector3(0, 1, 0);
                }
            var triangles = new int[96];
            int t = 0;
            for (int z = 0; z < 4; ++z)
                for (int x = 0; x < 4; ++x)
                {
                    int a = z * 5 + x, b = a + 1, c = a + 5, d = c + 1;
                    triangles[t++] = a; triangles[t++] = c; triangles[t++] = b;
                    triangles[t++] = b; triangles[t++] = c; triangles[t++] = d;
                }
            var mesh = new Mesh();
            mesh.vertices = vertices;
            mesh.normals = normals;
            mesh.triangles = triangles;
            return mesh;
        }

        InteractiveCloth MakeCloth()
        {
            InteractiveCloth cloth = Make("Flag").AddComponent<InteractiveCloth>();
            cloth.mesh = MakeGrid();
            return cloth;
        }

        [Test]
        public void ANewClothReadsItsDefaults()
        {
            InteractiveCloth cloth = MakeCloth();
            Assert.AreEqual(1.0f, cloth.stretchingStiffness);
            Assert.AreEqual(0.2f, cloth.thickness);
            Assert.IsTrue(cloth.useGravity);
            Assert.AreEqual(0.0f, cloth.bendingStiffness);
            Assert.AreEqual(0.5f, cloth.friction);
            Assert.AreEqual(1.0f, cloth.density);
            Assert.AreEqual(0.5f, cloth.attachmentTearFactor);
            Assert.IsFalse(cloth.isTeared);
            Assert.IsTrue(cloth.enabled);
            Assert.IsNotNull(cloth.mesh);
        }

        [Test]
        public void SettersClampAndVectorsRoundTrip()
        {
            InteractiveCloth cloth = MakeCloth();
            LogCapture.Start();
            cloth.bendingStiffness = 1.5f;
            string log = LogCapture.Stop();
            StringAssert.Contains("value must be smaller than or equal to 1", log);
            Assert.AreEqual(1.0f, cloth.bendingStiffness);
            cloth.externalAcceleration = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(1, 2, 3), cloth.externalAcceleration);
            cloth.enabled = false;
            Assert.IsFalse(cloth.enabled);
        }

        [Test]
        public void EveryReadOfVerticesIsANewArrayWithTheTearingReserve()
        {
            InteractiveCloth cloth = MakeCloth();
            Vector3[] first = cloth.vertices;
            Assert.AreNotSame(first, cloth.vertices);
            Assert.AreEqual(25, first.Length);
            cloth.tearFactor = 0.3f;
            Assert.AreEqual(50, cloth.vertices.Length);
            Assert.AreEqual(50, cloth.normals.Length);
        }

        [Test]
        public void TheShortOverloadsPassTheirDefaults()
        {
            InteractiveCloth cloth = MakeCloth();
            BoxCollider holder = Make("Holder").AddComponent<BoxCollider>();
            cloth.AttachToCollider(holder);
            cloth.AttachToCollider(holder, true);
            cloth.AttachToCollider(null); // nothing to attach to
            cloth.DetachFromCollider(holder);
            cloth.AddForceAtPosition(new Vector3(0, 1, 0), Vector3.zero, 1.0f);
        }

        [Test]
        public void SkinnedClothCoefficientsOfAnotherLengthAreRefused()
        {
            GameObject coat = Make("Coat");
            SkinnedMeshRenderer renderer = coat.AddComponent<SkinnedMeshRenderer>();
            renderer.sharedMesh = MakeGrid();
            SkinnedCloth cloth = coat.AddComponent<SkinnedCloth>();
            ClothSkinningCoefficient[] coefficients = cloth.coefficients;
            Assert.AreEqual(25, coefficients.Length);
            Assert.AreEqual(0.05f, coefficients[0].maxDistance);
            Assert.AreEqual(0.5f, coefficients[0].collisionSphereRadius);
            coefficients[3].maxDistance = 0.25f;
            cloth.coefficients = coefficients;
            Assert.AreEqual(0.25f, cloth.coefficients[3].maxDistance);

            LogCapture.Start();
            cloth.coefficients = new ClothSkinningCoefficient[26];
            StringAssert.Contains("Number of coefficients must match number of vertices!", LogCapture.Stop());
            Assert.AreEqual(0.25f, cloth.coefficients[3].maxDistance);

            Assert.AreEqual(0.5f, cloth.worldVelocityScale);
            cloth.worldAccelerationScale = 3;
            Assert.AreEqual(3.0f, cloth.worldAccelerationScale);
            cloth.SetEnabledFading(false);
            Assert.IsTrue(cloth.enabled); // fading out takes its time
        }

        [Test]
        public void AClothRendererPausesWhenNotVisibleByDefault()
        {
            GameObject flag = Make("Flag");
            flag.AddComponent<InteractiveCloth>();
            ClothRenderer renderer = flag.AddComponent<ClothRenderer>();
            Assert.IsTrue(renderer.pauseWhenNotVisible);
            renderer.pauseWhenNotVisible = false;
            Assert.IsFalse(renderer.pauseWhenNotVisible);
        }
    }
}
