using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class TransformTests : SceneFixture
    {
        const float kTolerance = 1e-5f;
        Transform MakeTransform(string name, Transform parent = null) { return Make(name, parent).transform; }

        static void AssertClose(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(expected.x, actual.x, kTolerance, "x");
            Assert.AreEqual(expected.y, actual.y, kTolerance, "y");
            Assert.AreEqual(expected.z, actual.z, kTolerance, "z");
        }

        // The same rotation: q and -q included.
        static void AssertSameRotation(Quaternion expected, Quaternion actual)
        {
            Assert.AreEqual(1f, Mathf.Abs(Quaternion.Dot(expected, actual)), kTolerance);
        }

        // A child of a moved, turned and scaled parent, itself turned: every space differs.
        Transform MakeTurnedChild()
        {
            Transform parent = MakeTransform("Parent");
            parent.position = new Vector3(1f, 2f, 3f);
            parent.rotation = Quaternion.Euler(10f, 20f, 30f);
            parent.localScale = new Vector3(2f, 2f, 2f);
            Transform child = MakeTransform("Child", parent);
            child.localPosition = new Vector3(0.5f, -1f, 2f);
            child.localRotation = Quaternion.Euler(0f, 90f, 0f);
            return child;
        }

        [Test]
        public void ValuePropertiesWriteEveryComponent()
        {
            Transform t = MakeTransform("Values");
            t.position = new Vector3(1f, 2f, 3f);
            AssertClose(new Vector3(1f, 2f, 3f), t.position);
            t.localScale = new Vector3(4f, 5f, 6f);
            AssertClose(new Vector3(4f, 5f, 6f), t.localScale);
            t.localEulerAngles = new Vector3(0f, 90f, 0f);
            AssertClose(new Vector3(0f, 90f, 0f), t.localEulerAngles);
            AssertClose(new Vector3(0f, 0f, -1f), t.right);
            AssertClose(new Vector3(1f, 0f, 0f), t.forward);
            Matrix4x4 m = t.localToWorldMatrix;
            AssertClose(new Vector3(1f, 2f, 3f), new Vector3(m.m03, m.m13, m.m23));
        }

        [Test]
        public void TranslateInSelfAndWorldSpace()
        {
            Transform child = MakeTurnedChild();
            Vector3 start = child.position;
            Vector3 step = new Vector3(1f, 2f, -0.5f);
            Vector3 expectedSelf = start + child.TransformDirection(step);
            child.Translate(step);
            AssertClose(expectedSelf, child.position);
            AssertClose(start + child.rotation * step, child.position);

            child.position = start;
            child.Translate(step, Space.World);
            AssertClose(start + step, child.position);

            child.position = start;
            Transform other = child.parent;
            child.Translate(step, other);
            AssertClose(start + other.TransformDirection(step), child.position);
        }

        [Test]
        public void RotateInSelfAndWorldSpace()
        {
            Transform child = MakeTurnedChild();
            Quaternion localStart = child.localRotation;
            Quaternion worldStart = child.rotation;
            Quaternion turn = Quaternion.Euler(15f, -40f, 5f);

            child.Rotate(15f, -40f, 5f);
            AssertSameRotation(localStart * turn, child.localRotation);

            child.localRotation = localStart;
            child.Rotate(new Vector3(15f, -40f, 5f), Space.World);
            AssertSameRotation(turn * worldStart, child.rotation);

            Vector3 axis = new Vector3(0.3f, 1f, -0.2f).normalized;
            child.localRotation = localStart;
            child.Rotate(axis, 33f, Space.World);
            AssertSameRotation(Quaternion.AngleAxis(33f, axis) * worldStart, child.rotation);

            child.localRotation = localStart;
            child.Rotate(axis, 33f);
            AssertSameRotation(worldStart * Quaternion.AngleAxis(33f, axis), child.rotation);
        }

        [Test]
        public void RotateAroundMovesThenTurns()
        {
            Transform t = MakeTransform("Orbit");
            t.position = new Vector3(1f, 0f, 0f);
            t.RotateAround(Vector3.zero, Vector3.up, 90f);
            AssertClose(new Vector3(0f, 0f, -1f), t.position);
            AssertSameRotation(Quaternion.AngleAxis(90f, Vector3.up), t.rotation);
        }

        [Test]
        public void SpaceConversionsRoundTrip()
        {
            Transform child = MakeTurnedChild();
            Vector3 point = new Vector3(0.25f, -3f, 7f);
            AssertClose(point, child.InverseTransformPoint(child.TransformPoint(point)));
            AssertClose(point, child.InverseTransformVector(child.TransformVector(point)));
            AssertClose(point, child.InverseTransformDirection(child.TransformDirection(point)));
            AssertClose(child.position, child.TransformPoint(Vector3.zero));
            AssertClose(new Vector3(2f, 2f, 2f), child.lossyScale);
        }

        [Test]
        public void LookAtTurnsTowardsTheTargetAndIgnoresItsOwnPosition()
        {
            Transform t = MakeTransform("Looker");
            t.position = new Vector3(1f, 1f, 1f);
            t.LookAt(new Vector3(1f, 1f, 5f) + Vector3.right * 4f);
            AssertClose(new Vector3(1f, 0f, 1f).normalized, t.forward);
            Quaternion before = t.rotation;
            t.LookAt(t.position);
            AssertSameRotation(before, t.rotation);
            Transform gone = MakeTransform("Gone");
            Object.DestroyImmediate(gone.gameObject);
            t.LookAt(gone);
            AssertSameRotation(before, t.rotation);
        }

        [Test]
        public void ChildrenBySiblingOrderAndTheirBounds()
        {
            Transform root = MakeTransform("Root");
            Transform a = MakeTransform("A", root), b = MakeTransform("B", root), c = MakeTransform("C", root);
            List<Transform> seen = new List<Transform>();
            foreach (Transform child in root)
                seen.Add(child);
            Assert.AreEqual(3, seen.Count);
            Assert.IsTrue(seen[0] == a && seen[1] == b && seen[2] == c);
            foreach (Transform child in a)
                Assert.Fail("a leaf has no children");

            NorvoException e = Assert.Throws<NorvoException>(() => root.GetChild(3));
            Assert.AreEqual("Transform child out of bounds", e.Message);
            Assert.Throws<NorvoException>(() => root.GetChild(-1));

            c.SetAsFirstSibling();
            Assert.AreEqual(0, c.GetSiblingIndex());
            Assert.IsTrue(root.GetChild(0) == c);
            Assert.AreEqual(3, root.childCount);
            Assert.AreEqual(3, root.GetChildCount());
        }

        [Test]
        public void ParentsPathsAndDetaching()
        {
            Transform root = MakeTransform("Root");
            Transform mid = MakeTransform("Mid", root);
            Transform leaf = MakeTransform("Leaf", mid);
            Assert.IsTrue(root.Find("Mid/Leaf") == leaf);
            Assert.IsTrue(leaf.Find("..") == mid);
            Assert.IsNull(root.Find("Leaf"));
            Assert.IsTrue(leaf.root == root);
            Assert.IsTrue(leaf.IsChildOf(root));
            Assert.IsFalse(root.IsChildOf(leaf));

            root.position = new Vector3(5f, 0f, 0f);
            Vector3 world = leaf.position;
            leaf.parent = root;
            AssertClose(world, leaf.position);
            leaf.SetParent(mid, false);
            AssertClose(new Vector3(5f, 0f, 0f), leaf.position);

            mid.DetachChildren();
            Assert.AreEqual(0, mid.childCount);
            Assert.IsNull(leaf.parent);
            AssertClose(new Vector3(5f, 0f, 0f), leaf.position);

            Transform gone = MakeTransform("Gone");
            Object.DestroyImmediate(gone.gameObject);
            leaf.parent = gone;
            Assert.IsNull(leaf.parent);
            Assert.Throws<System.NullReferenceException>(() => leaf.IsChildOf(gone));
        }

        [Test]
        public void HasChangedIsTheScriptsToClear()
        {
            Transform t = MakeTransform("Changed");
            t.hasChanged = false;
            Assert.IsFalse(t.hasChanged);
            t.hasChanged = true;
            Assert.IsTrue(t.hasChanged);
        }

        [Test]
        public void SettingTheParentOfARectTransformWarnsButStillReparents()
        {
            Transform root = MakeTransform("Root");
            GameObject element = Make("Element");
            RectTransform rect = element.AddComponent<RectTransform>();
            LogCapture.Start();
            rect.parent = root;
            string log = LogCapture.Stop();
            StringAssert.Contains("SetParent", log);
            Assert.IsTrue(rect.parent == root);

            Transform plain = MakeTransform("Plain");
            LogCapture.Start();
            plain.parent = root;
            Assert.AreEqual("", LogCapture.Stop(), "a plain transform is re-parented quietly");
        }
    }
}
