using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Tween paths on their own, and path plug-ins moving a real transform, advanced by hand.
    [TestFixture]
    public class PathTests
    {
        const float kTolerance = 1e-3f;

        GameObject gameObject;
        Transform transform;

        [SetUp]
        public void MakeObject()
        {
            Lerpwork.ResetLibrary();
            gameObject = new GameObject("walker");
            transform = gameObject.transform;
        }

        [TearDown]
        public void DropObject()
        {
            Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        static void AssertNear(Vector3 expected, Vector3 actual, string message)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), message + ": " + actual);
        }

        static Vector3 V(float x, float y, float z) { return new Vector3(x, y, z); }

        static TweenPath Built(int kind, params Vector3[] points)
        {
            TweenPath path = new TweenPath(kind, points);
            path.BuildLengthTables(points.Length * 16);
            return path;
        }

        LerpworkTweener Walk(PathPlugin plugin, LerpworkParams parameters)
        {
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, parameters.Ease(EaseKind.Linear).Prop("position", plugin));
            tweener.Update(0f, true);
            return tweener;
        }

        [Test]
        public void FourPointsMakeOneSectionThatLandsOnTheThirdPoint()
        {
            TweenPath path = Built(1, V(-1f, 0f, 0f), V(0f, 0f, 0f), V(1f, 2f, 0f), V(3f, 2f, 0f));
            AssertNear(V(0f, 0f, 0f), path.PointAt(0f), "start");
            AssertNear(V(1f, 2f, 0f), path.PointAt(1f), "end");
        }

        [Test]
        public void ALinearPathJustPastOneHeadsForTheEndHandle()
        {
            TweenPath path = Built(0, V(0f, 0f, 0f), V(0f, 0f, 0f), V(1f, 0f, 0f), V(2f, 0f, 0f));
            int waypoint;
            AssertNear(V(1.01f, 0f, 0f), path.PointAt(1.01f, out waypoint), "past the end");
            Assert.AreEqual(3, waypoint);
        }

        [Test]
        public void PathFractionForTimeRunsFromZeroToOneMonotonically()
        {
            TweenPath path = Built(1, V(0f, 0f, 0f), V(0f, 0f, 0f), V(0.2f, 1f, 0f), V(4f, 1f, 0f), V(5f, 0f, 0f), V(5f, 0f, 0f));
            Assert.AreEqual(0f, path.PathFractionForTime(0f));
            Assert.AreEqual(1f, path.PathFractionForTime(1f));
            float previous = 0f;
            for (int i = 1; i < 20; ++i)
            {
                float fraction = path.PathFractionForTime(i / 20f);
                Assert.That(fraction, Is.GreaterThan(previous), "at " + i);
                previous = fraction;
            }
        }

        [Test]
        public void RepeatedPointsPickTheFirstEqualTableEntry()
        {
            TweenPath path = Built(0, V(0f, 0f, 0f), V(0f, 0f, 0f), V(0f, 0f, 0f), V(2f, 0f, 0f), V(4f, 0f, 0f));
            int waypoint;
            AssertNear(V(1f, 0f, 0f), path.PointAt(0.5f, out waypoint), "half of the only real segment");
            Assert.AreEqual(3, waypoint);
        }

        [Test]
        public void APathWhoseWaypointsAreAllEqualKeepsThePointOnThem()
        {
            Vector3 p = V(1f, 2f, 3f);
            foreach (int kind in new[] {0, 1})
            {
                TweenPath path = Built(kind, p, p, p, p);
                AssertNear(p, path.ConstantSpeedPointAt(0.5f), "kind " + kind);
                AssertNear(p, path.ConstantSpeedPointAt(1f), "kind " + kind);
            }
        }

        [TestCase(0.0005f, false, 4)]
        [TestCase(0.002f, true, 5)]
        public void TheStartPointIsInsertedOnlyWhenItIsAwayFromTheFirstPoint(float offset, bool added, int count)
        {
            PathPlugin plugin = new PathPlugin(new[] {V(offset, 0f, 0f), V(1f, 0f, 0f)}, 0);
            Walk(plugin, new LerpworkParams());
            Assert.AreEqual(added, plugin.m_StartPointAdded);
            Assert.AreEqual(count, plugin.pathPointCount);
        }

        [Test]
        public void FromRunsThePointsReversedAndEndsAtTheStartPosition()
        {
            PathPlugin plugin = new PathPlugin(new[] {V(1f, 0f, 0f), V(2f, 0f, 0f)}, 0);
            LerpworkTweener tweener = Walk(plugin, new LerpworkParams().AsFrom());
            AssertNear(V(2f, 0f, 0f), transform.position, "starts at the last given point");
            tweener.Update(1f);
            AssertNear(Vector3.zero, transform.position, "ends where the member was");
        }

        [Test]
        public void ClosedPathsDoNotTranslateWithIncrementalLoops()
        {
            Vector3[] points = {V(1f, 0f, 0f), V(1f, 1f, 0f)};
            LerpworkTweener open = Walk(new PathPlugin(points, 0), new LerpworkParams().Loops(2, LerpworkLoopKind.Incremental));
            open.Update(2f);
            AssertNear(V(2f, 2f, 0f), transform.position, "open: the second loop starts at the first one's end");
            open.Kill();
            transform.position = Vector3.zero;
            LerpworkTweener closed =
                Walk(new PathPlugin(points, 0).Close(), new LerpworkParams().Loops(2, LerpworkLoopKind.Incremental));
            closed.Update(1.5f);
            // Half of 1 + 1 + sqrt 2 units: 0.707 up the second side.
            AssertNear(V(1f, 0.70711f, 0f), transform.position, "closed: the second loop retraces the first");
            closed.Update(0.5f);
            AssertNear(Vector3.zero, transform.position, "back at the start");
        }

        [Test]
        public void AYLockKeepsTheStartHeight()
        {
            transform.position = V(0f, 5f, 0f);
            PathPlugin plugin = new PathPlugin(new[] {V(1f, 0f, 0f), V(2f, 3f, 1f)}, 1).LockPosition(PathAxis.Y);
            LerpworkTweener tweener = Walk(plugin, new LerpworkParams());
            foreach (Vector3 point in plugin.path.m_Points)
                Assert.AreEqual(5f, point.y, kTolerance);
            tweener.Update(0.5f);
            Assert.AreEqual(5f, transform.position.y, kTolerance);
        }

        [Test]
        public void OrientationAlongALinearPathFacesTheCurrentSegment()
        {
            PathPlugin plugin = new PathPlugin(new[] {V(0f, 0f, 0f), V(4f, 0f, 0f), V(4f, 0f, 4f)}, 0).OrientToPath();
            LerpworkTweener tweener = Walk(plugin, new LerpworkParams());
            tweener.Update(0.25f);
            AssertNear(V(1f, 0f, 0f), transform.forward, "first segment");
            tweener.Update(0.5f);
            AssertNear(V(0f, 0f, 1f), transform.forward, "second segment");
        }

        [TestCase(1f, 0.9999f)]
        [TestCase(0f, 0.0001f)]
        [TestCase(0.5f, 0.5f)]
        public void TheLookAheadStaysInsideThePath(float given, float stored)
        {
            Assert.AreEqual(stored, new PathPlugin(new[] {Vector3.one}, 0).OrientToPath(given).lookAhead);
        }

        [Test]
        public void FindWaypointMissesTwoThousandthsAway()
        {
            PathPlugin plugin = new PathPlugin(new[] {V(1f, 0f, 0f), V(2f, 0f, 0f)}, 0);
            Walk(plugin, new LerpworkParams());
            int index;
            Assert.IsTrue(plugin.FindWaypoint(V(1f, 0f, 0f), out index));
            Assert.AreEqual(2, index, "after the inserted start point");
            Assert.IsFalse(plugin.FindWaypoint(V(1.002f, 0f, 0f), out index));
            Assert.AreEqual(-1, index);
        }

        [Test]
        public void RunningPathsDrawTheirGizmosWithoutFailing()
        {
            PathPlugin plugin = new PathPlugin(new[] {V(1f, 0f, 0f), V(2f, 1f, 0f), V(0f, 3f, 0f)}, 1);
            Walk(plugin, new LerpworkParams()).Update(0.5f);
            Lerpwork.ShowPathGizmos = true;
            typeof(Lerpwork).GetMethod("OnDrawGizmos", System.Reflection.BindingFlags.Instance |
                                                          System.Reflection.BindingFlags.NonPublic)
                .Invoke(Lerpwork.HostComponent, null);
            foreach (float t in new[] {0f, 0.5f, 1f})
                plugin.path.DrawGizmos(t, true);
            Assert.IsNotNull(plugin.path.m_GizmoPoints, "a curve caches its samples");
            Assert.AreEqual(plugin.pathPointCount * 10 + 1, plugin.path.m_GizmoPoints.Length);
        }
    }
}
