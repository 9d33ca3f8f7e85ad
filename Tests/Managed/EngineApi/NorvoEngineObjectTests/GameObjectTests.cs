using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Two views of one reference, so a test can hand a wrapper of one class where another is expected.
    [StructLayout(LayoutKind.Explicit)]
    struct WrapperPun
    {
        [FieldOffset(0)] public Object any;
        [FieldOffset(0)] public Transform transform;
    }

    [TestFixture]
    public class GameObjectTests : SceneFixture
    {
        [Test]
        public void GetComponentInChildrenSearchesPreOrderAndSkipsInactiveObjects()
        {
            GameObject root = Make("Root");
            GameObject a = Make("A", root.transform);
            GameObject a1 = Make("A1", a.transform);
            GameObject b = Make("B", root.transform);
            Marker deep = a1.AddComponent<Marker>();
            Marker sibling = b.AddComponent<Marker>();
            Assert.IsTrue(root.GetComponentInChildren<Marker>() == deep);

            a1.SetActive(false);
            Assert.IsTrue(root.GetComponentInChildren<Marker>() == sibling);

            // An inactive parent hides nothing below it from the walk, only itself as a candidate.
            a1.SetActive(true);
            a.AddComponent<Marker>();
            a.SetActive(false);
            Assert.IsTrue(root.GetComponentInChildren<Marker>() == sibling);
            b.SetActive(false);
            Assert.IsNull(root.GetComponentInChildren<Marker>());
        }

        [Test]
        public void GetComponentInParentLooksAtItselfThenAncestorsOnly()
        {
            GameObject root = Make("Root");
            GameObject child = Make("Child", root.transform);
            GameObject sibling = Make("Sibling", root.transform);
            sibling.AddComponent<Marker>();
            Assert.IsNull(child.GetComponentInParent<Marker>());
            Marker onRoot = root.AddComponent<Marker>();
            Assert.IsTrue(child.GetComponentInParent<Marker>() == onRoot);
            Marker own = child.AddComponent<Marker>();
            Assert.IsTrue(child.GetComponentInParent<Marker>() == own);
        }

        [Test]
        public void ComponentCollectionsFollowTheirFlags()
        {
            GameObject root = Make("Root");
            GameObject child = Make("Child", root.transform);
            root.AddComponent<Marker>();
            child.AddComponent<Marker>();
            Assert.AreEqual(1, root.GetComponents<Marker>().Length);
            Assert.AreEqual(2, root.GetComponentsInChildren<Marker>().Length);
            Assert.AreEqual(2, child.GetComponentsInParent<Marker>().Length);
            Assert.AreEqual(typeof(Component[]), root.GetComponents(typeof(Marker)).GetType());
            child.SetActive(false);
            Assert.AreEqual(1, root.GetComponentsInChildren<Marker>().Length);
            Assert.AreEqual(2, root.GetComponentsInChildren<Marker>(true).Length);

            // A list long enough keeps its array; the slots after the found ones are cleared.
            List<Marker> found = new List<Marker>(8);
            for (int i = 0; i < 5; ++i)
                found.Add(null);
            root.GetComponentsInChildren<Marker>(true, found);
            Assert.AreEqual(2, found.Count);
            Assert.Throws<ArgumentException>(() => root.GetComponents<Marker>(null));
        }

        [Test]
        public void ShortcutsAndTransformFindTheirComponents()
        {
            GameObject gameObject = Make("Shortcuts");
            Assert.IsTrue(gameObject.transform == gameObject.GetComponent<Transform>());
            Assert.IsTrue(gameObject.transform.transform == gameObject.transform);
            Assert.IsNull(gameObject.camera);
            Assert.IsNull(gameObject.renderer);
            Assert.IsNull(gameObject.transform.rigidbody);
            Assert.IsTrue(gameObject.GetComponent("Transform") == gameObject.transform);
            Assert.IsTrue(gameObject.GetComponent("Marker") == null);
            gameObject.AddComponent<Marker>();
            Assert.IsNotNull(gameObject.GetComponent("Marker"));
        }

        [Test]
        public void GetComponentWithNullTypeRaises()
        {
            GameObject gameObject = Make("NullType");
            ArgumentException e = Assert.Throws<ArgumentException>(() => gameObject.GetComponent((Type)null));
            Assert.AreEqual("Type cannot be null.", e.Message);
        }

        [Test]
        public void ActivationLayersAndStaticFlags()
        {
            GameObject parent = Make("Parent");
            GameObject child = Make("Child", parent.transform);
            parent.SetActive(false);
            Assert.IsTrue(child.activeSelf);
            Assert.IsFalse(child.activeInHierarchy);
            parent.SetActiveRecursively(true);
            Assert.IsTrue(child.activeInHierarchy);

            child.layer = 5;
            LogCapture.Start();
            child.layer = 32;
            child.layer = -1;
            string log = LogCapture.Stop();
            Assert.AreEqual(5, child.layer);
            StringAssert.Contains("The layer needs to be in the range [0...31]", log);

            child.isStatic = true;
            Assert.IsFalse(child.isStatic);
        }

        [Test]
        public void TagsByName()
        {
            GameObject gameObject = Make("Tagged");
            Assert.AreEqual("Untagged", gameObject.tag);
            Assert.IsTrue(gameObject.CompareTag("Untagged"));
            NorvoException e = Assert.Throws<NorvoException>(() => gameObject.CompareTag("NoSuchTag"));
            Assert.AreEqual("Tag: NoSuchTag is not defined!", e.Message);
            Assert.Throws<NorvoException>(() => gameObject.tag = "NoSuchTag");

            // The tag is resolved first, so an unknown name raises its own exception even on a dead object.
            Object.DestroyImmediate(gameObject);
            Assert.Throws<NorvoException>(() => gameObject.CompareTag("NoSuchTag"));
            Assert.Throws<NullReferenceException>(() => gameObject.CompareTag("Untagged"));
        }

        [Test]
        public void FindByTagAmongActiveObjects()
        {
            GameObject first = Make("FirstTagged");
            GameObject second = Make("SecondTagged");
            first.tag = "MainCamera";
            second.tag = "MainCamera";
            Assert.AreEqual("MainCamera", second.tag);
            Assert.IsTrue(second.CompareTag("MainCamera"));
            GameObject[] found = GameObject.FindGameObjectsWithTag("MainCamera");
            Assert.AreEqual(2, found.Length);
            Assert.IsNotNull(GameObject.FindWithTag("MainCamera"));
            second.SetActive(false);
            Assert.AreEqual(1, GameObject.FindGameObjectsWithTag("MainCamera").Length);
            Assert.IsTrue(GameObject.FindGameObjectWithTag("MainCamera") == first);
            Assert.Throws<NorvoException>(() => GameObject.FindGameObjectsWithTag("NoSuchTag"));
        }

        [Test]
        public void MessagesGoUpwardsToTheRoot()
        {
            GameObject root = Make("UpRoot");
            GameObject child = Make("UpChild", root.transform);
            Recorder onRoot = root.AddComponent<Recorder>();
            Recorder onChild = child.AddComponent<Recorder>();
            child.SendMessageUpwards("Receive", "up");
            Assert.AreEqual("up", onRoot.received);
            Assert.AreEqual("up", onChild.received);
            onChild.SendMessage("Tick");
            Assert.AreEqual(1, onChild.ticks);
            Assert.AreEqual(0, onRoot.ticks);
            root.SendMessage("NoSuchMethod");
        }

        [Test]
        public void ListSearchKeepsALongEnoughArrayAndClearsTheRest()
        {
            GameObject gameObject = Make("Listed");
            gameObject.AddComponent<Marker>();
            List<Component> found = new List<Component>(8);
            for (int i = 0; i < 8; ++i)
                found.Add(gameObject.transform);
            gameObject.GetComponents(typeof(Component), found);
            Assert.AreEqual(2, found.Count);
            Assert.IsTrue(found[0] == gameObject.transform);
            Assert.AreEqual(8, found.Capacity);
        }

        [Test]
        public void AddingAComponentThatCannotBeAddedLogsAndGivesNull()
        {
            GameObject gameObject = Make("Refusing");
            LogCapture.Start();
            Component added = gameObject.AddComponent("NoSuchClass");
            string log = LogCapture.Stop();
            Assert.IsNull(added);
            Assert.IsNotEmpty(log);
            Assert.IsNull(gameObject.AddComponent((Type)null));
        }

        [Test]
        public void FindByPathAndMessagesThroughTheHierarchy()
        {
            GameObject root = Make("FindRoot");
            GameObject child = Make("FindChild", root.transform);
            Recorder recorder = child.AddComponent<Recorder>();
            Assert.IsTrue(GameObject.Find("FindRoot/FindChild") == child);
            Assert.IsTrue(GameObject.Find("/FindRoot") == root);
            Assert.IsNull(GameObject.Find("/FindChild"));
            Assert.IsNull(GameObject.Find(""));

            root.BroadcastMessage("Receive", "down");
            Assert.AreEqual("down", recorder.received);
            root.SendMessage("Receive", "here");
            Assert.AreEqual("down", recorder.received);
            child.SendMessage("Tick");
            Assert.AreEqual(1, recorder.ticks);
            child.SetActive(false);
            child.SendMessage("Tick");
            Assert.AreEqual(1, recorder.ticks);
        }

        [Test]
        public void CreatePrimitiveRejectsUnknownKinds()
        {
            Assert.IsNull(GameObject.CreatePrimitive((PrimitiveType)6));
        }

        [Test]
        public void AnimationCallsOnlyLog()
        {
            GameObject gameObject = Make("Animated");
            LogCapture.Start();
            gameObject.PlayAnimation();
            gameObject.StopAnimation();
            string log = LogCapture.Stop();
            StringAssert.Contains("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();", log);
            StringAssert.Contains("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();", log);
        }

        [Test]
        public void AWrapperOfAnotherClassReadsAsNull()
        {
            GameObject gameObject = Make("Punned");
            WrapperPun pun = new WrapperPun();
            pun.any = gameObject;
            Assert.Throws<NullReferenceException>(() => { Vector3 p = pun.transform.position; });
            pun.any = gameObject.transform;
            Assert.AreEqual(Vector3.zero, pun.transform.position);
        }

        [Test]
        public void ComponentMembersReachTheirGameObject()
        {
            GameObject gameObject = Make("Owner");
            Marker marker = gameObject.AddComponent<Marker>();
            Assert.IsTrue(marker.gameObject == gameObject);
            Assert.IsTrue(marker.transform == gameObject.transform);
            Assert.AreEqual("Untagged", marker.tag);
            Assert.IsTrue(marker.GetComponent<Transform>() == gameObject.transform);
            Assert.IsTrue(marker.active);
            Assert.IsTrue(marker.enabled);
            Assert.IsTrue(marker.isActiveAndEnabled);
            marker.enabled = false;
            Assert.IsFalse(marker.isActiveAndEnabled);
        }
    }
}
