using System;
using System.Reflection;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The navigation classes as scripts meet them in a scene without a navigation mesh: the agent's
    // values and refusals, the path object and its corner cache, the static queries.
    [TestFixture]
    public class NavigationApiTests : SceneFixture
    {
        // A bool whose byte a test chooses, as native callers may pass it.
        [StructLayout(LayoutKind.Explicit)]
        struct RawBool
        {
            [FieldOffset(0)] public byte raw;
            [FieldOffset(0)] public bool value;
        }

        NavMeshAgent MakeAgent()
        {
            return Make("Agent").AddComponent<NavMeshAgent>();
        }

        [Test]
        public void AnAgentOffTheMeshKeepsItsSettingsAndRefusesToMove()
        {
            NavMeshAgent agent = MakeAgent();
            Assert.AreEqual(3.5f, agent.speed);
            Assert.AreEqual(ObstacleAvoidanceType.HighQualityObstacleAvoidance, agent.obstacleAvoidanceType);
            agent.avoidancePriority = 150;
            Assert.AreEqual(99, agent.avoidancePriority, "the push clamps it");
            agent.speed = -2.0f;
            Assert.AreEqual(0.0f, agent.speed);
            Assert.AreEqual(float.PositiveInfinity, agent.destination.x);
            Assert.AreEqual(NavMeshPathStatus.PathInvalid, agent.pathStatus);
            LogCapture.Start();
            Assert.IsFalse(agent.SetDestination(new Vector3(1, 0, 1)));
            agent.destination = new Vector3(2, 0, 2);
            string log = LogCapture.Stop();
            StringAssert.Contains(
                "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.", log);
            Assert.AreEqual(float.PositiveInfinity, agent.destination.x, "the setter changed nothing");
            Assert.IsFalse(agent.currentOffMeshLinkData.valid);
            Assert.IsNull(agent.currentOffMeshLinkData.offMeshLink);
        }

        [Test]
        public void AnyNonZeroUpdatePositionStoresOne()
        {
            NavMeshAgent agent = MakeAgent();
            agent.updatePosition = false;
            Assert.IsFalse(agent.updatePosition);
            RawBool two = new RawBool();
            two.raw = 2;
            agent.updatePosition = two.value;
            RawBool read = new RawBool();
            read.value = agent.updatePosition;
            Assert.AreEqual(1, read.raw);
        }

        [Test]
        public void ADestroyedAgentRaisesEvenOnPlainGetters()
        {
            NavMeshAgent agent = MakeAgent();
            NorvoEngine.Object.DestroyImmediate(agent.gameObject);
            Assert.Throws<NullReferenceException>(() => { float s = agent.speed; });
            Assert.Throws<NullReferenceException>(() => { bool u = agent.updatePosition; });
            Assert.Throws<NullReferenceException>(() => { Vector3 d = agent.destination; });
            Assert.Throws<NullReferenceException>(() => agent.Stop());
        }

        [Test]
        public void TheAgentsPathIsANewObjectOnEveryRead()
        {
            NavMeshAgent agent = MakeAgent();
            NavMeshPath first = agent.path;
            Assert.AreNotSame(first, agent.path);
            Assert.AreEqual(NavMeshPathStatus.PathInvalid, first.status);
            Assert.Throws<NullReferenceException>(() => agent.path = null);
            Assert.Throws<NullReferenceException>(() => agent.SetPath(null));
            Assert.Throws<NullReferenceException>(() => agent.CopyPathTo(null));
        }

        [Test]
        public void ANewPathIsInvalidAndItsCornersAreCachedUntilCleared()
        {
            var path = new NavMeshPath();
            Assert.AreEqual(NavMeshPathStatus.PathInvalid, path.status);
            Vector3[] corners = path.corners;
            Assert.AreEqual(0, corners.Length);
            Assert.AreSame(corners, path.corners, "read twice, one array");
            path.ClearCorners();
            Assert.AreNotSame(corners, path.corners);
        }

        [Test]
        public void AnInvalidCalculationLeavesThePathInvalidWithoutCorners()
        {
            var path = new NavMeshPath();
            Assert.IsFalse(NavMesh.CalculatePath(new Vector3(float.PositiveInfinity, 0, 0), Vector3.zero, -1, path));
            Assert.AreEqual(NavMeshPathStatus.PathInvalid, path.status);
            Assert.AreEqual(0, path.corners.Length);
            NavMeshHit hit;
            Assert.IsFalse(NavMesh.SamplePosition(Vector3.zero, out hit, 1.0f, -1));
            Assert.AreEqual(float.PositiveInfinity, hit.distance, "no mesh: the hit is invalidated");
            Assert.IsFalse(hit.hit);
            NavMeshTriangulation triangulation = NavMesh.CalculateTriangulation();
            Assert.AreEqual(0, triangulation.vertices.Length);
            Assert.AreEqual(0, triangulation.layers.Length);
        }

        [Test]
        public void AFreedPathRaisesInsteadOfReadingItsRecord()
        {
            var path = new NavMeshPath();
            MethodInfo destroy = typeof(NavMeshPath).GetMethod("DestroyNavMeshPath",
                                                               BindingFlags.Instance | BindingFlags.NonPublic);
            destroy.Invoke(path, null);
            destroy.Invoke(path, null);
            Assert.Throws<NullReferenceException>(() => { NavMeshPathStatus s = path.status; });
            Assert.Throws<NullReferenceException>(() => path.ClearCorners());
            Assert.Throws<NullReferenceException>(
                () => NavMesh.CalculatePath(Vector3.zero, Vector3.one, -1, path));
        }

        [Test]
        public void AHitSetToTrueStoresOne()
        {
            var hit = new NavMeshHit();
            hit.hit = true;
            Assert.IsTrue(hit.hit);
            hit.hit = false;
            Assert.IsFalse(hit.hit);
        }

        [Test]
        public void LinkTransformsAndObstacleValuesRoundTrip()
        {
            GameObject go = Make("Link");
            OffMeshLink link = go.AddComponent<OffMeshLink>();
            Assert.IsNull(link.startTransform);
            Transform start = Make("Start").transform;
            link.startTransform = start;
            Assert.AreSame(start, link.startTransform);
            link.costOverride = -5.0f;
            Assert.AreEqual(-5.0f, link.costOverride);
            Assert.IsTrue(link.activated);
            Assert.IsFalse(link.occupied);
            NavMeshObstacle obstacle = Make("Crate").AddComponent<NavMeshObstacle>();
            obstacle.radius = 0.0f;
            Assert.AreEqual(0.00001f, obstacle.radius);
            obstacle.velocity = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector3(1, 2, 3), obstacle.velocity);
            Assert.AreEqual(-1, NavMesh.GetNavMeshLayerFromName("No Such Layer"));
        }
    }
}
