using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SkinnedMeshRendererTests : SceneFixture
    {
        SkinnedMeshRenderer MakeSkin()
        {
            return (SkinnedMeshRenderer)Make("skin").AddComponent(typeof(SkinnedMeshRenderer));
        }

        // One triangle wholly moved by bone 0, whose bind pose is the identity.
        static Mesh BoundTriangle()
        {
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(0, 1, 0), new Vector3(1, 0, 0) };
            mesh.triangles = new[] { 0, 1, 2 };
            var weight = new BoneWeight { boneIndex0 = 0, weight0 = 1 };
            mesh.boneWeights = new[] { weight, weight, weight };
            mesh.bindposes = new[] { Matrix4x4.identity };
            return mesh;
        }

        [Test]
        public void BonesKeepTheirOrderAndGoneBonesReadAsNull()
        {
            SkinnedMeshRenderer skin = MakeSkin();
            Transform first = Make("first").transform;
            Transform second = Make("second").transform;
            skin.bones = new[] { first, null, second };
            skin.rootBone = second;
            Object.DestroyImmediate(second.gameObject);
            Transform[] bones = skin.bones;
            Assert.AreEqual(3, bones.Length);
            Assert.AreEqual(first, bones[0]);
            Assert.IsTrue(bones[1] == null && bones[2] == null);
            Assert.IsTrue(skin.rootBone == null);
            skin.bones = null;
            Assert.AreEqual(0, skin.bones.Length);
        }

        [Test]
        public void SettingsReadBackAndABadQualityIsRefused()
        {
            SkinnedMeshRenderer skin = MakeSkin();
            Mesh mesh = BoundTriangle();
            skin.sharedMesh = mesh;
            skin.quality = SkinQuality.Bone2;
            skin.localBounds = new Bounds(new Vector3(1, 2, 3), new Vector3(4, 4, 4));
            Assert.AreEqual(mesh, skin.sharedMesh);
            Assert.AreEqual(SkinQuality.Bone2, skin.quality);
            Assert.AreEqual(new Bounds(new Vector3(1, 2, 3), new Vector3(4, 4, 4)), skin.localBounds);

            LogCapture.Start();
            skin.quality = (SkinQuality)3;
            StringAssert.Contains("quality must be 0 (auto), 1, 2 or 4", LogCapture.Stop());
            Assert.AreEqual(SkinQuality.Bone2, skin.quality);
            skin.sharedMesh = null;
            Assert.IsNull(skin.sharedMesh);

            skin.compatNormalsFlag = false;
            Assert.IsTrue(skin.compatNormalsFlag, "the compatibility flag always reads true");
        }

        [Test]
        public void BlendShapeWeightsOutsideTheMeshAreRefused()
        {
            SkinnedMeshRenderer skin = MakeSkin();
            skin.sharedMesh = BoundTriangle();
            LogCapture.Start();
            skin.SetBlendShapeWeight(0, 50);
            StringAssert.Contains("Array index (0) is out of bounds (size=0)", LogCapture.Stop());
            Assert.AreEqual(0, skin.GetBlendShapeWeight(0));
            Assert.AreEqual(0, skin.GetBlendShapeWeight(-1));
        }

        [Test]
        public void BakingFollowsTheBonesAndNeedsATarget()
        {
            SkinnedMeshRenderer skin = MakeSkin();
            Transform bone = Make("bone").transform;
            bone.position = new Vector3(2, 0, 0);
            skin.sharedMesh = BoundTriangle();
            skin.bones = new[] { bone };
            var baked = new Mesh();
            skin.BakeMesh(baked);
            Vector3[] vertices = baked.vertices;
            Assert.AreEqual(3, vertices.Length);
            Assert.AreEqual(new Vector3(2, 1, 0), vertices[1]);
            Assert.AreEqual(new Vector3(3, 0, 0), vertices[2]);
            Assert.AreEqual(new[] { 0, 1, 2 }, baked.triangles);
            Assert.Throws<System.NullReferenceException>(() => skin.BakeMesh(null));
        }
    }
}
