using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class ScreenClampTests : HudFixture
    {
        const float kMargin = 5f;
        Camera camera;
        Transform holder;
        sp2dNineSliceSprite panel;
        ScreenClamp clamp;
        float width, height;

        // A camera of one world unit a pixel, its view's lower left corner at the world origin; a panel a
        // quarter of the screen wide, anchored at its lower left, under a holder that the clamp shifts.
        [SetUp]
        public void MakeClampedPanel()
        {
            GameObject eye = Make("Camera");
            eye.SetActive(false);
            camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            // The game camera builds the projection: one world unit a screen pixel, as the camera's size says.
            GameCamera fit = eye.AddComponent<GameCamera>();
            fit.settings.pixelsPerMeter = 1f;
            fit.resolutionOverrides[0].autoScaleMode = ResolutionOverride.kScalePixelPerfect;
            eye.SetActive(true);
            width = camera.pixelWidth;
            height = camera.pixelHeight;
            camera.orthographicSize = height / 2f;
            eye.transform.position = new Vector3(width / 2f, height / 2f, -10);
            holder = Make("Holder").transform;
            holder.localPosition = new Vector3(10, 10, 0);
            panel = MakeSprite<sp2dNineSliceSprite>("Panel", holder);
            panel.SetDimensions(new Vector2(width / 4f, height / 8f));
            clamp = panel.gameObject.AddComponent<ScreenClamp>();
            clamp.target = holder;
            clamp.sprite = panel;
            clamp.margin = new Vector2(kMargin, kMargin);
            Frames.Run(1, kFrame);
        }

        Vector3 ScreenCorner(bool max)
        {
            Bounds b = clamp.GetVisualBounds();
            return camera.WorldToScreenPoint(panel.transform.TransformPoint(max ? b.max : b.min));
        }

        [Test]
        public void APanelInsideTheMarginsStaysAtItsRestPosition()
        {
            Assert.AreSame(camera, clamp.screenCamera);
            panel.transform.localPosition = new Vector3(1, 1, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition);
        }

        [Test]
        public void APanelPastTheRightEdgeMovesInAndComesBackWhenItFitsAgain()
        {
            panel.transform.localPosition = new Vector3(width - width / 8f, 0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - kMargin, ScreenCorner(true).x, 1e-2f);
            Assert.AreEqual(10f, holder.localPosition.y, 1e-4f);
            panel.transform.localPosition = new Vector3(1, 0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "back at rest");
        }

        [Test]
        public void APanelPlacedPastTheEdgeBeforeItsClampStartsIsBroughtInAtOnce()
        {
            Transform late = Make("Late Holder").transform;
            late.localPosition = new Vector3(width - 20, 10, 0);
            sp2dNineSliceSprite box = MakeSprite<sp2dNineSliceSprite>("Late Panel", late);
            box.SetDimensions(new Vector2(width / 4f, height / 8f));
            ScreenClamp lateClamp = box.gameObject.AddComponent<ScreenClamp>();
            lateClamp.target = late;
            lateClamp.sprite = box;
            lateClamp.margin = new Vector2(kMargin, kMargin);
            Frames.Run(1, kFrame);
            Bounds b = lateClamp.GetVisualBounds();
            Assert.AreEqual(width - kMargin, camera.WorldToScreenPoint(box.transform.TransformPoint(b.max)).x, 1e-2f);
            Assert.AreEqual(new Vector3(width - 20, 10, 0), lateClamp.restPosition, "the rest stays where it was placed");
        }

        [Test]
        public void APanelWiderThanTheScreenMeetsTheRightMargin()
        {
            panel.SetDimensions(new Vector2(width + 50, height / 8f));
            panel.transform.localPosition = new Vector3(2, 0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - kMargin, ScreenCorner(true).x, 1e-2f, "the right edge wins");
        }

        [Test]
        public void APanelBelowTheBottomMovesUpToTheMargin()
        {
            panel.transform.localPosition = new Vector3(0, -20, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(kMargin, ScreenCorner(false).y, 1e-2f);
            Assert.AreEqual(10f, holder.localPosition.x, 1e-4f);
        }

        [Test]
        public void NothingIsMeasuredWhileTheObjectAndItsScalesStayPut()
        {
            clamp.restPosition = new Vector3(3 * width, 10, 0);
            Frames.Run(2, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "nothing changed, nothing measured");
            panel.SetScale(new Vector3(1.5f, 1, 1));
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - kMargin, ScreenCorner(true).x, 1e-2f, "a rescale clamps from the rest position");
        }
        [Test]
        public void ATextClampMeasuresTheTextAndFollowsItsScale()
        {
            holder = Make("Text Holder").transform;
            holder.localPosition = new Vector3(width - 120, height / 2, 0);
            sp2dTextMesh text = MakeText("Label", holder);
            text.SetText("abcdefghij");
            text.CommitAllPending();
            ScreenClamp textClamp = text.gameObject.AddComponent<ScreenClamp>();
            textClamp.target = holder;
            textClamp.text = text;
            textClamp.margin = new Vector2(kMargin, kMargin);
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - 120, holder.localPosition.x, 1e-4f, "100 units of text fit");
            text.SetScale(new Vector3(2, 2, 1));
            Frames.Run(1, kFrame);
            Bounds b = textClamp.GetVisualBounds();
            Assert.Greater(b.size.y, 0f);
            Assert.AreEqual(width - kMargin, camera.WorldToScreenPoint(text.transform.TransformPoint(b.max)).x, 1e-2f);
            Assert.AreEqual(height / 2, holder.localPosition.y, 1e-4f, "not moved up or down");
        }

        [Test]
        public void AMoveIsSeenThroughAParentAndWhenAnotherScriptClearsTheFlag()
        {
            Transform outer = Make("Outer").transform;
            holder.SetParent(outer, false);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "reparenting inside the screen moves nothing");
            outer.position = new Vector3(width, 0, 0);
            panel.transform.hasChanged = false;
            holder.hasChanged = false;
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - kMargin, ScreenCorner(true).x, 1e-2f, "the parent's move clamps");
            outer.position = Vector3.zero;
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "back at rest");
        }

        [Test]
        public void ATargetBesideTheVisualIsFollowedAndAReenabledClampCatchesUp()
        {
            Transform beside = Make("Beside").transform;
            beside.localPosition = new Vector3(10, 10, 0);
            sp2dNineSliceSprite far = MakeSprite<sp2dNineSliceSprite>("Far Panel", holder);
            far.SetDimensions(new Vector2(width / 4f, height / 8f));
            ScreenClamp second = far.gameObject.AddComponent<ScreenClamp>();
            second.sprite = far;
            second.target = beside;
            second.margin = new Vector2(kMargin, kMargin);
            clamp.enabled = false;
            Frames.Run(1, kFrame);
            second.restPosition = new Vector3(3 * width, 10, 0);
            beside.localScale = new Vector3(1, 1, 1.5f);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(3 * width, 10, 0), beside.localPosition,
                            "the target's rescale was measured (the visual inside: back to the rest position)");
            panel.transform.localPosition = new Vector3(width, 0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "a disabled clamp does nothing");
            clamp.enabled = true;
            Frames.Run(1, kFrame);
            Assert.AreEqual(width - kMargin, ScreenCorner(true).x, 1e-2f, "enabled again, it clamps the move");
        }

        // Clamps on one object follow the one transform: a move of it checks every joined one (each moves its
        // own target to its rest position, the visual being inside), in and after leaving and joining
        // again, from the middle and the front of those that follow it.
        [Test]
        public void EveryClampOnAMovedObjectIsCheckedAsTheyLeaveAndJoinAgain()
        {
            sp2dNineSliceSprite shared = MakeSprite<sp2dNineSliceSprite>("Shared Panel", holder);
            shared.SetDimensions(new Vector2(width / 8f, height / 8f));
            var clamps = new ScreenClamp[3];
            var targets = new Transform[3];
            for (int i = 0; i < 3; ++i)
            {
                targets[i] = Make("Target " + i).transform;
                clamps[i] = shared.gameObject.AddComponent<ScreenClamp>();
                clamps[i].sprite = shared;
                clamps[i].target = targets[i];
                clamps[i].margin = new Vector2(kMargin, kMargin);
            }
            Frames.Run(1, kFrame);
            clamps[1].enabled = false;
            MoveAndExpect(shared.transform, clamps, targets, 100, new[] { true, false, true });
            clamps[0].enabled = false;
            clamps[1].enabled = true;
            Frames.Run(1, kFrame);
            MoveAndExpect(shared.transform, clamps, targets, 200, new[] { false, true, true });
            clamps[0].enabled = true;
            clamps[2].enabled = false;
            Frames.Run(1, kFrame);
            MoveAndExpect(shared.transform, clamps, targets, 300, new[] { true, true, false });
        }

        // Gives each clamp a new rest position, moves the object within the screen and runs a frame: the
        // targets of the clamps checked are at their new rest positions, the others where they were.
        void MoveAndExpect(Transform moved, ScreenClamp[] clamps, Transform[] targets, float rest, bool[] checkedOnes)
        {
            var before = new Vector3[clamps.Length];
            for (int i = 0; i < clamps.Length; ++i)
            {
                before[i] = targets[i].localPosition;
                clamps[i].restPosition = new Vector3(rest + i, 20, 0);
            }
            moved.localPosition += new Vector3(3, 0, 0);
            Frames.Run(1, kFrame);
            for (int i = 0; i < clamps.Length; ++i)
                Assert.AreEqual(checkedOnes[i] ? clamps[i].restPosition : before[i], targets[i].localPosition,
                                "the target of clamp " + i + " at a move to " + rest);
        }

        [Test]
        public void ADestroyedClampLeavesTheOthersChecking()
        {
            Object.DestroyImmediate(clamp);
            panel.transform.localPosition = new Vector3(width, 0, 0);
            Frames.Run(1, kFrame);
            Assert.AreEqual(new Vector3(10, 10, 0), holder.localPosition, "nothing clamps the panel now");
        }
    }
}
