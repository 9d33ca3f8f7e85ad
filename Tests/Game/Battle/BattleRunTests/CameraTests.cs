using System.Collections;
using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class CameraTests : BattleFixture
    {
        CameraRig rig;
        GameCamera gameCamera;

        [SetUp]
        public void MakeRig()
        {
            GameObject holder = Make("Rig");
            holder.SetActive(false);
            holder.transform.position = new Vector3(10f, 20f, -10f);
            gameCamera = holder.AddComponent<GameCamera>();
            rig = holder.AddComponent<CameraRig>();
            holder.SetActive(true);
        }

        [Test]
        public void TestZoomOffsetAgainstTheZoomKeepsTheLowestZoom()
        {
            rig.SetZoomOffset(-rig.GetZoom());
            Assert.AreEqual(GameCamera.kMinZoom, gameCamera.GetZoomFactor());
        }

        [Test]
        public void TestBasePositionWithANewDepthKeepsTheDepth()
        {
            rig.SetOffset(new Vector3(1f, 2f, 0f));
            rig.SetBasePosition(new Vector3(10f, 20f, 5f));
            Assert.AreEqual(new Vector3(10f, 20f, -10f), rig.GetBasePosition());
            Assert.AreEqual(new Vector3(11f, 22f, -10f), rig.transform.position);
        }

        [Test]
        public void TestEveryMoveRaisesMoveFinished()
        {
            int finished = 0;
            rig.MoveFinished += () => ++finished;
            rig.MoveTo(new Vector3(5f, 0f, 0f), 0.2f, 0);
            rig.MoveTo(new Vector3(0f, 5f, 0f), 0.3f, 0);
            Assert.IsTrue(rig.IsMoving());
            Step(10);
            Assert.AreEqual(2, finished);
            Assert.IsFalse(rig.IsMoving());
        }

        [Test]
        public void AMoveEndsWithTheCameraOnTheTargetAndKeepsTheOffset()
        {
            rig.SetBasePosition(new Vector3(-130f, 40f, 0f));
            rig.SetOffset(new Vector3(3f, 4f, 0f));
            rig.MoveTo(new Vector3(960f, 0f, 0f), 0.2f, 2);
            Step(10);
            Assert.AreEqual(new Vector3(960f, 0f, -10f), rig.GetBasePosition());
            Assert.AreEqual(new Vector3(963f, 4f, -10f), rig.transform.position);
        }

        public class FadeHost : MonoBehaviour
        {
            public bool done;
            public float tookSeconds;

            public IEnumerator Fade(CameraRig faded, float duration, EaseKind ease)
            {
                float start = Time.time;
                yield return StartCoroutine(faded.FadeToBlack(duration, ease));
                tookSeconds = Time.time - start;
                done = true;
            }
        }

        // The fade both ways out of a level share: the overlay shown from clear, at half time as far as
        // the ease has it (linear: half way; quadratic in: a quarter), black when the routine ends.
        [TestCase(EaseKind.Linear, 0.5f)]
        [TestCase(EaseKind.QuadIn, 0.25f)]
        public void TheFadeToBlackFollowsItsEaseAndEndsBlack(EaseKind ease, float alphaAtHalf)
        {
            GameObject overlay = Make("Fade", rig.transform);
            overlay.SetActive(false);
            rig.fadeOverlay = overlay.AddComponent<sp2dSprite>();
            rig.fadeOverlay.SetColor(Color.white);
            FadeHost host = Make("Host").AddComponent<FadeHost>();
            host.StartCoroutine(host.Fade(rig, 1f, ease));
            Assert.IsTrue(overlay.activeSelf);
            Step(10);
            Assert.AreEqual(alphaAtHalf, rig.fadeOverlay.GetColor().a, 0.06f);
            Assert.AreEqual(0f, rig.fadeOverlay.GetColor().r, 1e-6f, "black from the start");
            Assert.IsFalse(host.done);
            Step(12);
            Assert.IsTrue(host.done);
            Assert.AreEqual(Color.black, rig.fadeOverlay.GetColor());
            Assert.That(host.tookSeconds, Is.InRange(1f - 0.001f, 1f + 2 * kFrame + 0.001f));
        }

        [Test]
        public void WithoutAnOverlayTheFadeEndsAtOnce()
        {
            Assert.IsFalse(rig.FadeToBlack(1f, EaseKind.Linear).MoveNext(), "nothing to wait for");
        }

        public class ZoomHost : MonoBehaviour
        {
            public bool done;
            public float tookSeconds;

            public IEnumerator InAndOut(ActionCameraZoom zoom)
            {
                float start = Time.time;
                yield return StartCoroutine(zoom.ZoomIn());
                yield return StartCoroutine(zoom.ZoomOut());
                tookSeconds = Time.time - start;
                done = true;
            }
        }

        ActionCameraZoom MakeZoom(List<BattleCharacter> targets)
        {
            GameObject actionObject = Make("Zoomed");
            actionObject.SetActive(false);
            TestAction action = actionObject.AddComponent<TestAction>();
            ActionCameraZoom zoom = actionObject.AddComponent<ActionCameraZoom>();
            actionObject.SetActive(true);
            action.Begin(targets.Count > 0 ? targets[0] : null, targets, controller, null);
            return zoom;
        }

        List<BattleCharacter> EnemiesAt(params float[] xs)
        {
            var enemies = new List<BattleCharacter>();
            foreach (float x in xs)
            {
                BattleCharacter enemy = MakeEnemy("Enemy " + x);
                enemy.transform.position = new Vector3(x, 0f, 0f);
                enemies.Add(enemy);
            }
            return enemies;
        }

        [Test]
        public void TestZoomInAndOutEndsWhereItStarted()
        {
            ActionCameraZoom zoom = MakeZoom(EnemiesAt(30f, 60f));
            zoom.focusMode = ActionCameraZoom.kFocusTargets;
            ZoomHost host = Make("Host").AddComponent<ZoomHost>();
            host.StartCoroutine(host.InAndOut(zoom));
            Step(8);
            Assert.AreNotEqual(Vector3.zero, rig.GetOffset(), "zoomed onto the targets");
            Step(20);
            Assert.IsTrue(host.done);
            Assert.That(host.tookSeconds, Is.InRange(0.8f - 0.001f, 0.8f + 4 * kFrame + 0.001f));
            Assert.AreEqual(Vector3.zero, rig.GetOffset());
            Assert.AreEqual(0f, rig.GetZoomOffset(), 1e-6f);
        }

        [Test]
        public void TestSavedFocusWithAnOffsetLooksThatFarRightAndComesBack()
        {
            rig.SetOffset(new Vector3(4f, 2f, 0f));
            ActionCameraZoom zoom = MakeZoom(EnemiesAt(-50f));
            zoom.focusMode = ActionCameraZoom.kFocusSaved;
            zoom.focusOffset = new Vector2(10f, 0f);
            ZoomHost host = Make("Host").AddComponent<ZoomHost>();
            host.StartCoroutine(host.InAndOut(zoom));
            Step(Mathf.CeilToInt(zoom.zoomInDuration / kFrame) + 1);
            Assert.AreEqual(new Vector3(14f, 2f, 0f), rig.GetOffset());
            Assert.AreEqual(zoom.zoomAmount, rig.GetZoomOffset(), 1e-6f);
            Step(20);
            Assert.IsTrue(host.done);
            Assert.AreEqual(new Vector3(4f, 2f, 0f), rig.GetOffset());
            Assert.AreEqual(0f, rig.GetZoomOffset(), 1e-6f);
        }

        // A battle in a room away from the map's origin: the base rests on the room, and the zoom puts the
        // camera on the targets' mean, the focus offset taken away from the camera (the targets lie left of it).
        [Test]
        public void TestTargetsFocusInARoomAwayFromTheOriginPutsTheCameraOnThem()
        {
            rig.SetBasePosition(new Vector3(960f, 0f, 0f));
            ActionCameraZoom zoom = MakeZoom(EnemiesAt(900f, 940f));
            zoom.focusMode = ActionCameraZoom.kFocusTargets;
            zoom.focusOffset = new Vector2(10f, 0f);
            ZoomHost host = Make("Host").AddComponent<ZoomHost>();
            host.StartCoroutine(host.InAndOut(zoom));
            Step(Mathf.CeilToInt(zoom.zoomInDuration / kFrame) + 1);
            Assert.AreEqual(910f, rig.transform.position.x, 1e-3f);
            Step(20);
            Assert.IsTrue(host.done);
            Assert.AreEqual(960f, rig.transform.position.x, 1e-3f, "back on the room");
        }

        [TestCase(0f, 30f)]
        [TestCase(5f, 35f)]
        [TestCase(-5f, 25f)]
        public void TestTargetsFocusIsTheirMean(float offsetX, float expectedX)
        {
            ActionCameraZoom zoom = MakeZoom(EnemiesAt(0f, 30f, 60f));
            zoom.focusMode = ActionCameraZoom.kFocusTargets;
            zoom.focusOffset = new Vector2(offsetX, 0f);
            Assert.AreEqual(expectedX, zoom.GetFocusPoint().x, 1e-4f);
        }

        [Test]
        public void TestTargetsFocusAveragesOnlyXAndY()
        {
            List<BattleCharacter> enemies = EnemiesAt(0f, 30f);
            enemies[0].transform.position = new Vector3(0f, 10f, 5f);
            enemies[1].transform.position = new Vector3(30f, 20f, 7f);
            ActionCameraZoom zoom = MakeZoom(enemies);
            zoom.focusMode = ActionCameraZoom.kFocusTargets;
            Assert.AreEqual(new Vector3(15f, 15f, 12f), zoom.GetFocusPoint(), "the depth stays the sum");
        }

        // A mode outside 0 to 4 looks at the world's origin plus the offsets, not where the camera was; the
        // horizontal offset points away from the camera (right of the origin).
        [TestCase(5)]
        [TestCase(-1)]
        public void TestAFocusModeOutsideTheFiveLooksAtTheOrigin(int mode)
        {
            rig.SetOffset(new Vector3(4f, 2f, 0f));
            ActionCameraZoom zoom = MakeZoom(EnemiesAt(-50f));
            zoom.focusMode = mode;
            zoom.focusOffset = new Vector2(10f, 3f);
            ZoomHost host = Make("Host").AddComponent<ZoomHost>();
            host.StartCoroutine(host.InAndOut(zoom));
            Step(Mathf.CeilToInt(zoom.zoomInDuration / kFrame) + 1);
            Assert.AreEqual(-10f, rig.transform.position.x, 1e-3f);
            Assert.AreEqual(3f, rig.transform.position.y, 1e-3f);
            Step(20);
            Assert.AreEqual(new Vector3(4f, 2f, 0f), rig.GetOffset());
        }
    }
}
