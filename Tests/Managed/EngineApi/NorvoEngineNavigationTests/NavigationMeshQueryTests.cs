using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The test host's navigation mesh (TestNavigationScene.h).
    static class NavigationScene
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Load();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Unload();
    }

    // The static navigation queries as scripts meet them with a mesh loaded: an L of three 2 m cells,
    // x 0..4 by z 0..2 and x 0..2 by z 2..4, its inner corner at (2, 2).
    [TestFixture]
    public class NavigationMeshQueryTests : SceneFixture
    {
        const float kEpsilon = 1e-3f;

        [SetUp]
        public void LoadMesh() { NavigationScene.Load(); }

        [TearDown]
        public void UnloadMesh() { NavigationScene.Unload(); }

        static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, kEpsilon, what + " x");
            Assert.AreEqual(expected.y, actual.y, kEpsilon, what + " y");
            Assert.AreEqual(expected.z, actual.z, kEpsilon, what + " z");
        }

        [Test]
        public void APathRoundTheLTurnsAtItsInnerCorner()
        {
            var path = new NavMeshPath();
            Assert.IsTrue(NavMesh.CalculatePath(new Vector3(3.5f, 0, 1.5f), new Vector3(1.5f, 0, 3.5f), -1, path));
            Assert.AreEqual(NavMeshPathStatus.PathComplete, path.status);
            Vector3[] corners = path.corners;
            Assert.AreEqual(3, corners.Length);
            AssertNear(new Vector3(3.5f, 0, 1.5f), corners[0], "start");
            AssertNear(new Vector3(2, 0, 2), corners[1], "the inner corner");
            AssertNear(new Vector3(1.5f, 0, 3.5f), corners[2], "end");
            Assert.IsFalse(NavMesh.CalculatePath(new Vector3(3.5f, 0, 1.5f), new Vector3(1.5f, 0, 3.5f), 0, path),
                           "nothing passable");
        }

        [Test]
        public void ARayStopsAtTheWallOfTheMissingCell()
        {
            NavMeshHit hit;
            Assert.IsTrue(NavMesh.Raycast(new Vector3(0.5f, 0, 1), new Vector3(3.5f, 0, 3.5f), out hit, -1));
            Assert.IsTrue(hit.hit);
            AssertNear(new Vector3(2, 0, 2.25f), hit.position, "where it stops");
            Assert.AreEqual(Math.Sqrt(1.5 * 1.5 + 1.25 * 1.25), hit.distance, kEpsilon);
            Assert.IsFalse(NavMesh.Raycast(new Vector3(0.5f, 0, 1), new Vector3(3.5f, 0, 1), out hit, -1),
                           "along the open arm");
        }

        [TestCase(1.5f, 3f, 2f, 3f, 0.5f)]
        [TestCase(0.5f, 1f, 0f, 1f, 0.5f)]
        [TestCase(3f, 1.5f, 3f, 2f, 0.5f)]
        public void TheClosestEdgeIsTheNearestWall(float x, float z, float edgeX, float edgeZ, float distance)
        {
            NavMeshHit hit;
            Assert.IsTrue(NavMesh.FindClosestEdge(new Vector3(x, 0, z), out hit, -1));
            Assert.AreEqual(distance, hit.distance, kEpsilon);
            AssertNear(new Vector3(edgeX, 0, edgeZ), hit.position, "the edge point");
        }

        [TestCase(3f, 0f, 3f, 1.0f, true, 1.0f)]  // exactly the maximum distance from the missing cell's edge
        [TestCase(3f, 0f, 3f, 0.9f, false, 0f)]
        [TestCase(1f, 0.5f, 1f, 1.0f, true, 0.5f)] // above the floor
        [TestCase(6f, 0f, 1f, 1.0f, false, 0f)]
        public void SamplingFindsTheMeshWithinTheMaximumDistance(float x, float y, float z, float maxDistance,
                                                                 bool found, float distance)
        {
            NavMeshHit hit;
            Assert.AreEqual(found, NavMesh.SamplePosition(new Vector3(x, y, z), out hit, maxDistance, -1));
            Assert.AreEqual(found, hit.hit);
            if (found)
                Assert.AreEqual(distance, hit.distance, kEpsilon);
        }

        [Test]
        public void TheTriangulationCoversTheThreeCells()
        {
            NavMeshTriangulation triangulation = NavMesh.CalculateTriangulation();
            Assert.AreEqual(18, triangulation.indices.Length, "two triangles per cell");
            Assert.AreEqual(6, triangulation.layers.Length);
            double area = 0;
            for (int t = 0; t < triangulation.indices.Length; t += 3)
            {
                Vector3 a = triangulation.vertices[triangulation.indices[t]];
                Vector3 b = triangulation.vertices[triangulation.indices[t + 1]];
                Vector3 c = triangulation.vertices[triangulation.indices[t + 2]];
                area += Math.Abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) * 0.5;
                foreach (Vector3 v in new[] { a, b, c })
                    Assert.IsFalse(v.x > 2 + kEpsilon && v.z > 2 + kEpsilon, "no vertex in the missing cell");
            }
            Assert.AreEqual(12.0, area, 1e-3);
            Vector3[] vertices;
            int[] indices;
            NavMesh.Triangulate(out vertices, out indices);
            Assert.AreEqual(18, indices.Length);
        }

        [Test]
        public void LinkDataNamesOnlyAnOffMeshLink()
        {
            OffMeshLink link = Make("Link").AddComponent<OffMeshLink>();
            link.startTransform = Make("Start").transform;
            link.endTransform = Make("End").transform;
            link.UpdatePositions();
            object data = new OffMeshLinkData();
            FieldInfo id = typeof(OffMeshLinkData).GetField("m_InstanceID", BindingFlags.Instance | BindingFlags.NonPublic);
            id.SetValue(data, link.GetInstanceID());
            Assert.AreSame(link, ((OffMeshLinkData)data).offMeshLink);
            id.SetValue(data, link.gameObject.GetInstanceID());
            Assert.IsNull(((OffMeshLinkData)data).offMeshLink, "a game object is no link");
            id.SetValue(data, 0);
            Assert.IsNull(((OffMeshLinkData)data).offMeshLink);
        }
    }
}
