using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.EventSystems;

namespace NorvoTests
{
    [TestFixture]
    public class RaycastTests : SceneFixture
    {
        ScriptedRaycaster Raycaster(string name)
        {
            return Make(name).AddComponent<ScriptedRaycaster>();
        }

        static RaycastResult WithKeys(RaycastResult hit, int layer, int order, int depth, float distance, float append)
        {
            hit.sortingLayer = layer;
            hit.sortingOrder = order;
            hit.depth = depth;
            hit.distance = distance;
            hit.order = append;
            return hit;
        }

        [Test]
        public void TheDeeperCameraComesFirstWhateverTheLayers()
        {
            ScriptedRaycaster near = Raycaster("Near"), far = Raycaster("Far");
            near.eye = Make("NearEye").AddComponent<Camera>();
            near.eye.depth = 1f;
            far.eye = Make("FarEye").AddComponent<Camera>();
            far.eye.depth = 0f;
            RaycastResult front = WithKeys(near.Hit(Make("A")), 0, 0, 0, 9f, 1f);
            RaycastResult back = WithKeys(far.Hit(Make("B")), 5, 5, 5, 1f, 0f);
            Assert.Less(EventSystem.CompareRaycastResults(front, back), 0);
            Assert.Greater(EventSystem.CompareRaycastResults(back, front), 0);
        }

        [Test]
        public void WithoutCamerasTheRaycasterPrioritiesDecideThenTheHitKeys()
        {
            ScriptedRaycaster low = Raycaster("Low"), high = Raycaster("High"), same = Raycaster("Same");
            high.sort = 2;
            low.sort = 1;
            low.render = 100;
            Assert.Less(EventSystem.CompareRaycastResults(high.Hit(Make("A")), WithKeys(low.Hit(Make("B")), 9, 9, 9, 0f, 0f)), 0);
            same.sort = 1;
            same.render = 101;
            Assert.Less(EventSystem.CompareRaycastResults(same.Hit(Make("C")), low.Hit(Make("D"))), 0, "render priority second");
        }

        // Keys of two hits of one raycaster: (layer, order, depth, distance, append) each; -1 when the first comes first.
        [TestCase(2, 0, 0, 5f, 1f, 1, 9, 9, 0f, 0f, -1)]
        [TestCase(0, 3, 0, 5f, 1f, 0, 2, 9, 0f, 0f, -1)]
        [TestCase(0, 0, 4, 5f, 1f, 0, 0, 3, 0f, 0f, -1)]
        [TestCase(0, 0, 0, 1f, 1f, 0, 0, 0, 2f, 0f, -1)]
        [TestCase(0, 0, 0, 2f, 0f, 0, 0, 0, 2f, 1f, -1)]
        [TestCase(0, 0, 0, 2f, 1f, 0, 0, 0, 2f, 0f, 1)]
        [TestCase(0, 0, 0, 2f, 1f, 0, 0, 0, 2f, 1f, 0)]
        public void HitsOfOneRaycasterSortByLayerOrderDepthDistanceThenAppendOrder(
            int layerA, int orderA, int depthA, float distanceA, float appendA, int layerB, int orderB, int depthB,
            float distanceB, float appendB, int expected)
        {
            ScriptedRaycaster raycaster = Raycaster("Caster");
            RaycastResult a = WithKeys(raycaster.Hit(Make("A")), layerA, orderA, depthA, distanceA, appendA);
            RaycastResult b = WithKeys(raycaster.Hit(Make("B")), layerB, orderB, depthB, distanceB, appendB);
            Assert.AreEqual(expected, System.Math.Sign(EventSystem.CompareRaycastResults(a, b)));
        }

        [Test]
        public void ANotANumberDistanceSortsBeforeAnyNumber()
        {
            ScriptedRaycaster raycaster = Raycaster("Caster");
            RaycastResult a = WithKeys(raycaster.Hit(Make("A")), 0, 0, 0, float.NaN, 1f);
            RaycastResult b = WithKeys(raycaster.Hit(Make("B")), 0, 0, 0, 0f, 0f);
            Assert.Less(EventSystem.CompareRaycastResults(a, b), 0);
        }

        [Test]
        public void AllRaycastersAreAskedAndTheirHitsSorted()
        {
            EventSystem events = Make("Events").AddComponent<EventSystem>();
            ScriptedRaycaster first = Raycaster("First"), second = Raycaster("Second"), off = Raycaster("Off");
            first.hits.Add(WithKeys(first.Hit(Make("Far")), 0, 0, 0, 5f, 0f));
            second.hits.Add(WithKeys(second.Hit(Make("Top")), 0, 1, 0, 9f, 0f));
            off.hits.Add(off.Hit(Make("Hidden")));
            off.enabled = false;
            List<RaycastResult> results = new List<RaycastResult> { new RaycastResult() };
            events.RaycastAllRaycasters(new PointerEventData(events), results);
            Assert.AreEqual(2, results.Count, "the list is cleared first; a disabled raycaster is not asked");
            Assert.AreEqual("Top", results[0].hitObject.name);
            Assert.AreEqual("Far", results[1].hitObject.name);
        }

        [Test]
        public void ARaycasterIsListedOnceAndOnlyWhileEnabled()
        {
            ScriptedRaycaster raycaster = Raycaster("Caster");
            RaycasterRegistry.Add(raycaster);
            Assert.AreEqual(1, RaycasterRegistry.GetAll().FindAll(r => r == raycaster).Count);
            raycaster.enabled = false;
            CollectionAssert.DoesNotContain(RaycasterRegistry.GetAll(), raycaster);
            Assert.AreEqual(int.MinValue, Make("Defaults").AddComponent<Collider2DRaycaster>().sortPriority);
        }
    }

    [TestFixture]
    public class ColliderRaycasterTests : SceneFixture
    {
        // A camera at the origin looking along +z, so the screen centre's ray runs down the z axis.
        Camera Eye(GameObject holder)
        {
            Camera camera = holder.AddComponent<Camera>();
            camera.nearClipPlane = 0.5f;
            camera.farClipPlane = 100f;
            return camera;
        }

        PointerEventData CentreOf(Camera camera)
        {
            PointerEventData data = new PointerEventData(null);
            data.screenPosition = new Vector2(camera.pixelWidth / 2f, camera.pixelHeight / 2f);
            return data;
        }

        [Test]
        public void HitsAreAppendedNearestFirstAfterWhatTheListHeld()
        {
            GameObject holder = Make("Eye");
            Camera camera = Eye(holder);
            ColliderRaycaster raycaster = holder.AddComponent<ColliderRaycaster>();
            foreach (float z in new[] { 5f, 2f, 9f })
            {
                GameObject box = Make("Box" + z);
                box.AddComponent<BoxCollider>();
                box.transform.position = new Vector3(0f, 0f, z);
            }
            Frames.Run(1);
            List<RaycastResult> results = new List<RaycastResult> { new RaycastResult() };
            PointerEventData data = CentreOf(camera);
            raycaster.Raycast(data, results);
            Assert.AreEqual(4, results.Count);
            CollectionAssert.AreEqual(new[] { "Box2", "Box5", "Box9" },
                                      new[] { results[1].hitObject.name, results[2].hitObject.name, results[3].hitObject.name });
            CollectionAssert.AreEqual(new[] { 1f, 2f, 3f }, new[] { results[1].order, results[2].order, results[3].order });
            Assert.AreEqual(1f, results[1].distance, 1e-4f, "the box at 2's near face, from the ray's start on the near plane");
            Assert.AreEqual(1.5f, data.worldPosition.z, 1e-4f, "the nearest hit's point");
            Assert.AreEqual(-1f, data.worldNormal.z, 1e-4f);
            Assert.AreSame(raycaster, results[1].raycaster);
        }

        [Test]
        public void AHitMaskLeavesOutOtherLayers()
        {
            GameObject holder = Make("Eye");
            Camera camera = Eye(holder);
            ColliderRaycaster raycaster = holder.AddComponent<ColliderRaycaster>();
            raycaster.hitMask = 1 << 9;
            GameObject box = Make("Box");
            box.AddComponent<BoxCollider>();
            box.transform.position = new Vector3(0f, 0f, 4f);
            Frames.Run(1);
            List<RaycastResult> results = new List<RaycastResult>();
            raycaster.Raycast(CentreOf(camera), results);
            CollectionAssert.IsEmpty(results);
            Assert.AreEqual(camera.cullingMask & (1 << 9), raycaster.effectiveMask);
        }

        [Test]
        public void A2DHitTakesItsRenderersSortingAndWithoutOneZero()
        {
            GameObject holder = Make("Eye");
            holder.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = Eye(holder);
            camera.orthographic = true;
            Collider2DRaycaster raycaster = holder.AddComponent<Collider2DRaycaster>();
            GameObject plain = Make("Plain");
            plain.AddComponent<BoxCollider2D>();
            plain.transform.position = new Vector3(0f, 0f, 3f);
            Frames.Run(1);
            List<RaycastResult> results = new List<RaycastResult>();
            PointerEventData data = CentreOf(camera);
            raycaster.Raycast(data, results);
            Assert.AreEqual(1, results.Count);
            Assert.AreEqual("Plain", results[0].hitObject.name);
            Assert.AreEqual(0, results[0].sortingLayer);
            Assert.AreEqual(0, results[0].sortingOrder);
            Assert.AreEqual(13f, results[0].distance, 1e-4f, "from the camera to the hit's transform");
            Assert.AreEqual(0f, data.worldPosition.z);
        }

        [Test]
        public void WithoutAnyCameraThereAreNoHits()
        {
            if (Camera.main != null)
                Assert.Ignore("the loaded level has a main camera");
            GameObject holder = Make("Blind");
            ColliderRaycaster raycaster = holder.AddComponent<ColliderRaycaster>();
            Assert.IsNull(raycaster.viewCamera);
            Assert.AreEqual(16777215, raycaster.cameraDepth);
            Assert.AreEqual(-1, raycaster.effectiveMask);
            List<RaycastResult> results = new List<RaycastResult>();
            PointerEventData data = new PointerEventData(null);
            data.worldPosition = new Vector3(1f, 2f, 3f);
            raycaster.Raycast(data, results);
            CollectionAssert.IsEmpty(results);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), data.worldPosition, "the pointer data is left alone");
        }

        [Test]
        public void TheOwnCameraIsFoundAgainOnceTheStoredOneIsGone()
        {
            GameObject holder = Make("Eye");
            ColliderRaycaster raycaster = holder.AddComponent<ColliderRaycaster>();
            Camera first = Eye(holder);
            first.depth = 2.7f;
            Assert.AreSame(first, raycaster.viewCamera);
            Assert.AreEqual(2, raycaster.cameraDepth, "truncated toward zero");
            Object.DestroyImmediate(first);
            Camera second = Eye(holder);
            Assert.AreSame(second, raycaster.viewCamera);
        }
    }
}
