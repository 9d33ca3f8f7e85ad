using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class ScreenEffectTests : SceneFixture
    {
        const float kFrame = 0.1f;

        [TearDown]
        public void Unpause() { PauseState.GetInstance().Resume(); }

        ScreenFlash MakeFlash()
        {
            ScreenFlash flash = Make("Flash").AddComponent<ScreenFlash>();
            GameObject overlay = Make("Overlay", flash.transform);
            overlay.SetActive(false);
            flash.overlay = overlay.AddComponent<sp2dSprite>();
            return flash;
        }

        [Test]
        public void AFlashDuringAFlashStartsOverWithTheNewDuration()
        {
            ScreenFlash flash = MakeFlash();
            flash.Flash(0.5f, false);
            Frames.Run(4, kFrame);
            flash.FlashColor(0.5f, Color.red, false);
            Frames.Run(3, kFrame);
            Assert.IsTrue(flash.overlay.gameObject.activeSelf, "0.7 s after the first, 0.3 s after the second");
            Assert.AreEqual(Color.red, flash.overlay.GetColor());
            Frames.Run(4, kFrame);
            Assert.IsFalse(flash.overlay.gameObject.activeSelf);
            Assert.AreEqual(Color.white, flash.overlay.GetColor());
        }

        [Test]
        public void AFadedFlashFadesItsAlphaAndOneOfNoTimeHidesAtOnceWhite()
        {
            ScreenFlash flash = MakeFlash();
            flash.FlashColor(1f, new Color(1f, 0f, 0f, 0.8f), true);
            Frames.Run(5, kFrame);
            Assert.AreEqual(0.8f * 0.5f, flash.overlay.GetColor().a, 0.1f, "about half way");
            flash.FlashColor(0f, Color.blue, true);
            Assert.IsFalse(flash.overlay.gameObject.activeSelf);
            Assert.AreEqual(Color.white, flash.overlay.GetColor());
        }

        CameraShaker MakeShaker()
        {
            GameObject holder = Make("Shaken");
            holder.transform.rotation = Quaternion.Euler(0f, 0f, 30f);
            return holder.AddComponent<CameraShaker>();
        }

        [Test]
        public void AnOpenEndedShakeWithoutDampingGoesOnUntilStopped()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            shaker.StartShake(new Vector3(2f, 2f, 0f), false);
            Frames.Run(100, kFrame);
            Assert.IsTrue(shaker.IsShaking());
            shaker.StopShake();
            Assert.IsFalse(shaker.IsShaking());
            Assert.AreEqual(30f, shaker.transform.rotation.eulerAngles.z, 1e-3f);
        }

        [Test]
        public void ADampedOpenEndedShakeSettlesByItself()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            shaker.StartShake(new Vector3(2f, 2f, 0f), false);
            shaker.damping = 0.5f;
            Frames.Run(20, kFrame);
            Assert.IsFalse(shaker.IsShaking());
            Assert.AreEqual(1f, shaker.damping, "reset after the shake");
        }

        [Test]
        public void ATimedShakeEndsOnTimeWithTheRotationExactlyRestored()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            Quaternion before = shaker.transform.rotation;
            shaker.rotationAmplitude = new Vector3(0f, 0f, 10f);
            shaker.Shake(0.5f, new Vector3(3f, 3f, 0f), false, 1f);
            Frames.Run(3, kFrame);
            Assert.IsTrue(shaker.IsShaking());
            Assert.AreNotEqual(before, shaker.transform.rotation);
            Frames.Run(3, kFrame);
            Assert.IsFalse(shaker.IsShaking());
            Quaternion after = shaker.transform.rotation;
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(before[i], after[i], 1e-6f, "component " + i);
        }

        [Test]
        public void AShakeRestartedWhileItRunsStillRestoresTheRotationFromBeforeIt()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            Quaternion before = shaker.transform.rotation;
            shaker.rotationAmplitude = new Vector3(0f, 0f, 10f);
            shaker.Shake(0.3f, Vector3.zero, false, 1f);
            Frames.Run(2, kFrame);
            shaker.Shake(0.3f, Vector3.zero, true, 1f);
            shaker.StartShake(Vector3.zero, true);
            Frames.Run(2, kFrame);
            shaker.StopShake();
            Quaternion after = shaker.transform.rotation;
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(before[i], after[i], 1e-6f, "component " + i);
        }

        // The offsets tremble about the object's place: they never add up frame on frame, and the end of the
        // shake puts the object back (a shaken camera left off its place shows past a room's walls).
        [Test]
        public void AShakeTremblesAboutItsPlaceAndEndsThere()
        {
            CameraShaker shaker = MakeShaker();
            shaker.transform.position = new Vector3(10f, 20f, -5f);
            Frames.Run(1, kFrame);
            shaker.Shake(3f, new Vector3(2f, 2f, 0f), false, 1f);
            for (int frame = 0; frame < 25; frame++)
            {
                Frames.Run(1, kFrame);
                Vector3 off = shaker.transform.position - new Vector3(10f, 20f, -5f);
                Assert.LessOrEqual(Mathf.Max(Mathf.Abs(off.x), Mathf.Abs(off.y)), 2f, "frame " + frame);
                Assert.AreEqual(0f, off.z, 1e-5f);
            }
            shaker.StopShake();
            Assert.AreEqual(new Vector3(10f, 20f, -5f), shaker.transform.position);
        }

        [Test]
        public void ACameraMovedDuringAShakeKeepsItsNewPlace()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            shaker.Shake(0.5f, new Vector3(2f, 2f, 0f), false, 1f);
            Frames.Run(2, kFrame);
            shaker.transform.position = new Vector3(40f, 0f, 0f); // a pan sets the place outright
            Frames.Run(10, kFrame);
            Assert.IsFalse(shaker.IsShaking());
            Assert.AreEqual(new Vector3(40f, 0f, 0f), shaker.transform.position);
        }

        [Test]
        public void AShakeStandsStillWhileTheGameIsPaused()
        {
            CameraShaker shaker = MakeShaker();
            Frames.Run(1, kFrame);
            shaker.ShakeFor(0.3f);
            PauseState.GetInstance().Pause();
            Vector3 at = shaker.transform.position;
            shaker.positionAmplitude = new Vector3(5f, 5f, 0f);
            Frames.Run(10, kFrame);
            Assert.IsTrue(shaker.IsShaking());
            Assert.AreEqual(at, shaker.transform.position);
        }
    }
}
