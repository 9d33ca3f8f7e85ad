using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class LegacyInputTests
    {
        [TearDown]
        public void LiftTheFinger()
        {
            DeviceInput.Touch(0, (int)TouchPhase.Ended, 0, 0);
            DeviceInput.Step();
            DeviceInput.Step();
        }

        [Test]
        public void TouchesMirrorInputs()
        {
            DeviceInput.Touch(0, (int)TouchPhase.Began, 40, 80);
            Assert.AreEqual(Input.touchCount, iPhoneInput.touchCount);
            Assert.AreEqual(1, iPhoneInput.touches.Length);
            Touch touch = Input.GetTouch(0);
            iPhoneTouch legacy = iPhoneInput.GetTouch(0);
            Assert.AreEqual(touch.fingerId, legacy.fingerId);
            Assert.AreEqual(touch.position, legacy.position);
            Assert.AreEqual(new Vector2(40, 400), legacy.position, "pixels, y from the bottom");
            Assert.AreEqual(touch.deltaPosition, legacy.deltaPosition);
            Assert.AreEqual(legacy.deltaPosition, legacy.positionDelta);
            Assert.AreEqual(touch.deltaTime, legacy.deltaTime);
            Assert.AreEqual(touch.tapCount, legacy.tapCount);
            Assert.AreEqual((int)touch.phase, (int)legacy.phase);
            Assert.AreEqual(iPhoneTouchPhase.Began, legacy.phase);
        }

        [Test]
        public void IndexesOutsideTheFrameRaise()
        {
            foreach (int index in new[] { -1, iPhoneInput.touchCount })
            {
                NorvoException e = Assert.Throws<NorvoException>(() => iPhoneInput.GetTouch(index));
                Assert.AreEqual("Index out of bounds.", e.Message);
            }
            NorvoException a =
                Assert.Throws<NorvoException>(() => iPhoneInput.GetAccelerationEvent(iPhoneInput.accelerationEventCount));
            Assert.AreEqual("Index out of bounds.", a.Message);
        }

        [Test]
        public void AccelerationEventsMirrorInputs()
        {
            Frames.Run(1);
            DeviceInput.Accelerate(0.5f, -1.0f, 0.25f, 100.0);
            DeviceInput.Accelerate(0.0f, 1.0f, 0.0f, 100.5);
            Assert.AreEqual(Input.accelerationEventCount, iPhoneInput.accelerationEventCount);
            iPhoneAccelerationEvent[] legacy = iPhoneInput.accelerationEvents;
            AccelerationEvent[] events = Input.accelerationEvents;
            Assert.AreEqual(events.Length, legacy.Length);
            Assert.Greater(legacy.Length, 0);
            for (int i = 0; i < legacy.Length; ++i)
            {
                Assert.AreEqual(events[i].acceleration, legacy[i].acceleration);
                Assert.AreEqual(events[i].deltaTime, legacy[i].deltaTime);
                Assert.AreEqual(legacy[i].deltaTime, legacy[i].timeDelta);
            }
            Assert.AreEqual(new Vector3(0, 1, 0), iPhoneInput.acceleration);
            Assert.AreEqual(Input.acceleration, iPhoneInput.acceleration);
        }

        [Test]
        public void SwitchesAndOrientationAreInputs()
        {
            bool multi = iPhoneInput.multiTouchEnabled;
            iPhoneInput.multiTouchEnabled = !multi;
            Assert.AreEqual(!multi, Input.multiTouchEnabled);
            iPhoneInput.multiTouchEnabled = multi;
            Assert.AreEqual((int)Input.deviceOrientation, (int)iPhoneInput.orientation);
        }

        [Test]
        public void TheLastLocationBeforeUpdatesPrintsTheHintAndReadsZero()
        {
            LogCapture.Start();
            LocationInfo info = iPhoneInput.lastLocation;
            LogCapture.Stop();
            string printed = LogCapture.Printed();
            StringAssert.Contains("Location service updates are not enabled.", printed);
            Assert.AreEqual(0.0, info.timestamp);
        }

        [Test]
        public void LocationUpdatesStartAndAStopWhileStartingDoesNothing()
        {
            iPhoneSettings.StartLocationServiceUpdates();
            Assert.AreEqual(LocationServiceStatus.Initializing, iPhoneSettings.locationServiceStatus);
            iPhoneSettings.StopLocationServiceUpdates();
            Assert.AreEqual(LocationServiceStatus.Initializing, iPhoneSettings.locationServiceStatus);
            Assert.AreEqual(Input.location.isEnabledByUser, iPhoneSettings.locationServiceEnabledByUser);
        }
    }
}
