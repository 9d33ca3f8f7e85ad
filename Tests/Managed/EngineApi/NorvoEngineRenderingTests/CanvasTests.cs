using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RectTransformTests : SceneFixture
    {
        RectTransform MakeRect(string name, Transform parent = null)
        {
            GameObject gameObject = Make(name, parent);
            return gameObject.AddComponent<RectTransform>();
        }

        static void AreNear(Vector2 expected, Vector2 actual)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-4f, "x of " + actual);
            Assert.AreEqual(expected.y, actual.y, 1e-4f, "y of " + actual);
        }

        static int Count(string text, string part)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at >= 0; at = text.IndexOf(part, at + part.Length))
                ++count;
            return count;
        }

        [Test]
        public void ARectTransformReplacesTheTransformAndKeepsItsVectors()
        {
            RectTransform rect = MakeRect("Panel");
            Assert.AreSame(rect, rect.gameObject.transform);
            rect.anchorMin = new Vector2(0.25f, 0.5f);
            rect.anchorMax = new Vector2(0.75f, 1);
            rect.pivot = new Vector2(0, 1);
            rect.sizeDelta = new Vector2(30, 40);
            rect.anchoredPosition = new Vector2(5, 6);
            AreNear(new Vector2(0.25f, 0.5f), rect.anchorMin);
            AreNear(new Vector2(0.75f, 1), rect.anchorMax);
            AreNear(new Vector2(0, 1), rect.pivot);
            AreNear(new Vector2(30, 40), rect.sizeDelta);
            AreNear(new Vector2(5, 6), rect.anchoredPosition);
        }

        [Test]
        public void AnAnchorMovedByLessThanTheToleranceStaysWhereItWas()
        {
            RectTransform rect = MakeRect("Panel");
            rect.anchorMin = new Vector2(0.5f, 0.5f);
            rect.anchorMin = new Vector2(0.50005f, 0.5f);
            Assert.AreEqual(0.5f, rect.anchorMin.x);
            rect.anchorMin = new Vector2(0.5001f, 0.5f);
            Assert.AreEqual(0.5001f, rect.anchorMin.x, 1e-7f);
        }

        [Test]
        public void OffsetsFollowFromPositionSizeAndPivot()
        {
            RectTransform rect = MakeRect("Panel");
            rect.anchoredPosition = new Vector2(10, 20);
            rect.sizeDelta = new Vector2(100, 50);
            rect.pivot = new Vector2(0.5f, 0.5f);
            AreNear(new Vector2(-40, -5), rect.offsetMin);
            AreNear(new Vector2(60, 45), rect.offsetMax);

            rect.offsetMin = new Vector2(-50, -5);
            AreNear(new Vector2(110, 50), rect.sizeDelta);
            AreNear(new Vector2(5, 20), rect.anchoredPosition);
            AreNear(new Vector2(60, 45), rect.offsetMax);

            rect.offsetMax = new Vector2(70, 45);
            AreNear(new Vector2(120, 50), rect.sizeDelta);
            AreNear(new Vector2(-50, -5), rect.offsetMin);
        }

        [Test]
        public void TheAnchoredPositionIn3DKeepsTheLocalDepth()
        {
            RectTransform rect = MakeRect("Panel");
            rect.anchoredPosition3D = new Vector3(3, 4, 7);
            AreNear(new Vector2(3, 4), rect.anchoredPosition);
            Assert.AreEqual(7, rect.localPosition.z, 1e-5f);
            Assert.AreEqual(new Vector3(3, 4, 7), rect.anchoredPosition3D);
        }

        [TestCase(1, 1.0f, -60.0f)]
        [TestCase(0, 0.0f, 60.0f)]
        public void InsetAndSizeFromAnEdgeSetsTheAnchorsOfThatSide(int edge, float anchor, float position)
        {
            RectTransform rect = MakeRect("Panel");
            rect.pivot = new Vector2(0.5f, 0.5f);
            rect.SetInsetAndSizeFromParentEdge(edge, 10, 100);
            Assert.AreEqual(anchor, rect.anchorMin.x);
            Assert.AreEqual(anchor, rect.anchorMax.x);
            Assert.AreEqual(100, rect.sizeDelta.x, 1e-4f);
            Assert.AreEqual(position, rect.anchoredPosition.x, 1e-4f);
        }

        [Test]
        public void TheTopEdgeWorksOnTheVerticalAxis()
        {
            RectTransform rect = MakeRect("Panel");
            rect.pivot = new Vector2(0.5f, 0.25f);
            rect.SetInsetAndSizeFromParentEdge(2, 5, 40);
            Assert.AreEqual(1.0f, rect.anchorMin.y);
            Assert.AreEqual(1.0f, rect.anchorMax.y);
            Assert.AreEqual(40, rect.sizeDelta.y, 1e-4f);
            Assert.AreEqual(-5 - 40 * 0.75f, rect.anchoredPosition.y, 1e-4f);
        }

        [Test]
        public void SizeWithCurrentAnchorsTakesThePartTheAnchorsAlreadySpan()
        {
            RectTransform parent = MakeRect("Parent");
            parent.sizeDelta = new Vector2(800, 600);
            RectTransform child = MakeRect("Child", parent);
            child.anchorMin = new Vector2(0.25f, 0);
            child.anchorMax = new Vector2(0.75f, 0);
            child.SetSizeWithCurrentAnchors(0, 300);
            Assert.AreEqual(-100, child.sizeDelta.x, 1e-3f);

            RectTransform alone = MakeRect("Alone");
            alone.anchorMin = new Vector2(0.25f, 0);
            alone.anchorMax = new Vector2(0.75f, 0);
            alone.SetSizeWithCurrentAnchors(0, 300);
            Assert.AreEqual(300, alone.sizeDelta.x, 1e-3f);
        }

        [Test]
        public void CornersGoRoundTheRectangleAndAShortArrayIsRefused()
        {
            RectTransform rect = MakeRect("Panel");
            rect.sizeDelta = new Vector2(100, 50);
            rect.pivot = new Vector2(0, 0);
            var five = new Vector3[5];
            five[4] = new Vector3(9, 9, 9);
            rect.GetLocalCorners(five);
            Assert.AreEqual(new Vector3(0, 0, 0), five[0]);
            Assert.AreEqual(new Vector3(0, 50, 0), five[1]);
            Assert.AreEqual(new Vector3(100, 50, 0), five[2]);
            Assert.AreEqual(new Vector3(100, 0, 0), five[3]);
            Assert.AreEqual(new Vector3(9, 9, 9), five[4]);

            rect.localPosition = new Vector3(10, 20, 0);
            rect.GetWorldCorners(five);
            Assert.AreEqual(110, five[2].x, 1e-4f);
            Assert.AreEqual(70, five[2].y, 1e-4f);

            var three = new Vector3[3];
            LogCapture.Start();
            rect.GetLocalCorners(three);
            rect.GetWorldCorners(null);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, Count(log, "GetLocalCorners"), log);
            Assert.AreEqual(1, Count(log, "GetWorldCorners"), log);
            Assert.AreEqual(Vector3.zero, three[0]);
        }

        [Test]
        public void DrivenPropertiesAreNeverRecorded()
        {
            RectTransform rect = MakeRect("Panel");
            rect.drivenByObject = rect;
            rect.drivenProperties = 7;
            Assert.IsNull(rect.drivenByObject);
            Assert.AreEqual(0, rect.drivenProperties);
            new DrivenRectTransformTracker().Add(rect, rect, 3);
        }

        [Test]
        public void TheReapplyEventReceivesTheRectTransform()
        {
            RectTransform rect = MakeRect("Panel");
            var received = new List<RectTransform>();
            RectTransform.ReapplyDrivenProperties handler = r => received.Add(r);
            RectTransform.SendReapplyDrivenProperties(rect);
            RectTransform.reapplyDrivenProperties += handler;
            RectTransform.SendReapplyDrivenProperties(rect);
            RectTransform.reapplyDrivenProperties -= handler;
            RectTransform.SendReapplyDrivenProperties(rect);
            CollectionAssert.AreEqual(new[] { rect }, received);
        }
    }

    [TestFixture]
    public class RectTransformUtilityTests : SceneFixture
    {
        RectTransform MakeRect(string name, Transform parent = null)
        {
            return Make(name, parent).AddComponent<RectTransform>();
        }

        [Test]
        public void WithoutACameraTheRayGoesStraightIntoTheScreen()
        {
            Ray ray = RectTransformUtility.ScreenPointToRay(null, new Vector2(5, 6));
            Assert.AreEqual(new Vector3(5, 6, -100), ray.origin);
            Assert.AreEqual(new Vector3(0, 0, 1), ray.direction);
            Assert.AreEqual(new Vector2(3, 4), RectTransformUtility.WorldToScreenPoint(null, new Vector3(3, 4, 5)));
        }

        [Test]
        public void AScreenPointFindsItsPlaceOnTheRectanglesPlane()
        {
            RectTransform rect = MakeRect("Panel");
            rect.position = new Vector3(100, 50, 20);
            Vector3 world;
            Assert.IsTrue(RectTransformUtility.ScreenPointToWorldPointInRectangle(rect, new Vector2(130, 60), null, out world));
            Assert.AreEqual(130, world.x, 1e-3f);
            Assert.AreEqual(60, world.y, 1e-3f);
            Assert.AreEqual(20, world.z, 1e-3f);
            Vector2 local;
            Assert.IsTrue(RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, new Vector2(130, 60), null, out local));
            Assert.AreEqual(30, local.x, 1e-3f);
            Assert.AreEqual(10, local.y, 1e-3f);

            // Behind the ray's start the plane is never reached.
            rect.position = new Vector3(100, 50, -200);
            Assert.IsFalse(RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, new Vector2(130, 60), null, out local));
            Assert.AreEqual(Vector2.zero, local);
        }

        [Test]
        public void RelativeBoundsSpanEveryRectTransformBelow()
        {
            RectTransform root = MakeRect("Root");
            root.sizeDelta = new Vector2(10, 10);
            RectTransform child = MakeRect("Child", root);
            child.sizeDelta = new Vector2(4, 2);
            child.localPosition = new Vector3(20, 0, 0);
            Bounds bounds = RectTransformUtility.CalculateRelativeRectTransformBounds(root);
            Assert.AreEqual(-5, bounds.min.x, 1e-4f);
            Assert.AreEqual(22, bounds.max.x, 1e-4f);
            Assert.AreEqual(5, bounds.max.y, 1e-4f);

            GameObject plain = Make("Plain");
            Bounds none = RectTransformUtility.CalculateRelativeRectTransformBounds(plain.transform);
            Assert.AreEqual(Vector3.zero, none.center);
            Assert.AreEqual(Vector3.zero, none.size);
        }

        [Test]
        public void FlippingKeepingThePositionTurnsOnlyThePivot()
        {
            RectTransform rect = MakeRect("Panel");
            rect.pivot = new Vector2(0.2f, 0.3f);
            rect.anchorMin = new Vector2(0.1f, 0);
            rect.anchorMax = new Vector2(0.4f, 1);
            rect.anchoredPosition = new Vector2(7, 8);
            RectTransformUtility.FlipLayoutOnAxis(rect, 0, true, false);
            Assert.AreEqual(0.8f, rect.pivot.x, 1e-6f);
            Assert.AreEqual(0.3f, rect.pivot.y, 1e-6f);
            Assert.AreEqual(0.1f, rect.anchorMin.x, 1e-6f);
            Assert.AreEqual(7, rect.anchoredPosition.x);
        }

        [Test]
        public void FlippingMirrorsAnchorsAndPositionOfTheWholeTree()
        {
            RectTransform rect = MakeRect("Panel");
            RectTransform child = MakeRect("Child", rect);
            child.anchorMin = new Vector2(0, 0.1f);
            child.anchorMax = new Vector2(1, 0.3f);
            child.anchoredPosition = new Vector2(2, 5);
            RectTransformUtility.FlipLayoutOnAxis(rect, 1, true, true);
            Assert.AreEqual(0.7f, child.anchorMin.y, 1e-6f);
            Assert.AreEqual(0.9f, child.anchorMax.y, 1e-6f);
            Assert.AreEqual(-5, child.anchoredPosition.y);

            child.sizeDelta = new Vector2(3, 9);
            RectTransformUtility.FlipLayoutAxes(rect, true, true);
            Assert.AreEqual(new Vector2(9, 3), child.sizeDelta);
            Assert.AreEqual(new Vector2(0.7f, 0), child.anchorMin);
            RectTransformUtility.FlipLayoutAxes(null, false, true);
        }
    }

    [TestFixture]
    public class CanvasComponentTests : SceneFixture
    {
        [Test]
        public void ACanvasGroupWithoutRaycastBlockingRefusesEveryLocation()
        {
            CanvasGroup group = Make("Group").AddComponent<CanvasGroup>();
            Assert.IsTrue(group.IsRaycastLocationValid(new Vector2(1, 2), null));
            group.blocksRaycasts = false;
            ICanvasRaycastFilter filter = group;
            Assert.IsFalse(filter.IsRaycastLocationValid(new Vector2(1, 2), null));
            group.alpha = 0.25f;
            Assert.AreEqual(0.25f, group.alpha);
        }

        [Test]
        public void TheRenderersAlphaKeepsItsColour()
        {
            CanvasRenderer renderer = Make("Element").AddComponent<CanvasRenderer>();
            renderer.SetColor(new Color(0.2f, 0.4f, 0.6f, 1));
            renderer.SetAlpha(0.5f);
            Color color = renderer.GetColor();
            Assert.AreEqual(0.2f, color.r, 1e-6f);
            Assert.AreEqual(0.6f, color.b, 1e-6f);
            Assert.AreEqual(0.5f, renderer.GetAlpha());
        }

        [Test]
        public void TooManyVerticesWarnOnceAndUploadNothing()
        {
            CanvasRenderer renderer = Make("Element").AddComponent<CanvasRenderer>();
            LogCapture.Start();
            renderer.SetVertices(new UIVertex[70000], 70000);
            renderer.SetVertices(new UIVertex[65535], 65535);
            var list = new List<UIVertex>(new UIVertex[65536]);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, log.Split(new[] { "65535" }, System.StringSplitOptions.None).Length - 1, log);

            LogCapture.Start();
            renderer.SetVertices(list);
            LogCapture.Stop();
            Assert.AreEqual(0, list.Count, "the list is emptied");
            renderer.SetVertices(new UIVertex[4], 10);
            renderer.SetVertices(new UIVertex[4], -3);
        }

        [Test]
        public void AGoneRendererRaisesANullReference()
        {
            CanvasRenderer renderer = Make("Element").AddComponent<CanvasRenderer>();
            NorvoEngine.Object.DestroyImmediate(renderer);
            Assert.Throws<System.NullReferenceException>(() => renderer.GetAlpha());
            Assert.Throws<System.NullReferenceException>(() => renderer.SetColor(Color.red));
            CanvasRenderer none = null;
            Assert.Throws<System.NullReferenceException>(() => none.GetAlpha());
        }

        [Test]
        public void ForcingAnUpdateRaisesTheWillRenderEvent()
        {
            int calls = 0;
            Canvas.WillRenderCanvases handler = () => ++calls;
            Canvas.willRenderCanvases += handler;
            Canvas.ForceUpdateCanvases();
            Canvas.willRenderCanvases -= handler;
            Canvas.ForceUpdateCanvases();
            Assert.AreEqual(1, calls);
        }

        [Test]
        public void ACanvasKeepsItsSettings()
        {
            GameObject gameObject = Make("Canvas");
            gameObject.AddComponent<RectTransform>();
            Canvas canvas = gameObject.AddComponent<Canvas>();
            canvas.renderMode = CanvasRenderMode.World;
            Assert.AreEqual(CanvasRenderMode.World, canvas.renderMode);
            Assert.IsTrue(canvas.isRootCanvas);
            canvas.sortingOrder = 3;
            canvas.planeDistance = 12;
            Assert.AreEqual(3, canvas.sortingOrder);
            Assert.AreEqual(12, canvas.planeDistance);
            Canvas none = null;
            Assert.Throws<System.NullReferenceException>(() => { float f = none.scaleFactor; });
        }
    }
}
