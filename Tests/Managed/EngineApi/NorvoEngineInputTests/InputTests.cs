using System;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class InputTests
    {
        [Test]
        public void WithoutFingersThereAreNoTouches()
        {
            Frames.Run(1);
            Assert.AreEqual(0, Input.touchCount);
            Assert.AreEqual(0, Input.touches.Length);
        }

        [Test]
        public void TouchAndEventIndexesOutsideTheFrameRaise()
        {
            foreach (int index in new[] { -1, 0, Input.touchCount })
            {
                NorvoException e = Assert.Throws<NorvoException>(() => Input.GetTouch(index));
                Assert.AreEqual("Index out of bounds.", e.Message);
            }
            NorvoException a = Assert.Throws<NorvoException>(() => Input.GetAccelerationEvent(Input.accelerationEventCount));
            Assert.AreEqual("Index out of bounds.", a.Message);
            Assert.AreEqual(0, Input.accelerationEvents.Length);
        }

        [Test]
        public void KeyCodesAndNames()
        {
            Assert.IsFalse(Input.GetKey(0));
            Assert.IsFalse(Input.GetKeyDown(0));
            NorvoException code = Assert.Throws<NorvoException>(() => Input.GetKey(570));
            Assert.AreEqual("Invalid KeyCode enum.", code.Message);
            Assert.Throws<NorvoException>(() => Input.GetKeyUp(-3));
            NorvoException name = Assert.Throws<NorvoException>(() => Input.GetKey("no such key"));
            Assert.AreEqual("Input Key named: no such key is unknown", name.Message);
            Assert.IsFalse(Input.GetKey("mouse 0"));
            Assert.IsFalse(Input.GetMouseButton(0));
            Assert.IsFalse(Input.GetMouseButtonDown(600));
        }

        [Test]
        public void UnknownAxesAndButtonsReadNothing()
        {
            Assert.AreEqual(0.0f, Input.GetAxis("no such axis"));
            Assert.AreEqual(0.0f, Input.GetAxisRaw("no such axis"));
            Assert.IsFalse(Input.GetButton("no such button"));
        }

        [Test]
        public void SwitchesRoundTrip()
        {
            bool simulate = Input.simulateMouseWithTouches;
            Input.simulateMouseWithTouches = !simulate;
            Assert.AreEqual(!simulate, Input.simulateMouseWithTouches);
            Input.simulateMouseWithTouches = simulate;

            Assert.IsTrue(Input.compensateSensors);
            Input.compensateSensors = false;
            Assert.IsFalse(Input.compensateSensors);
            Input.compensateSensors = true;

            Input.compositionCursorPos = new Vector2(3, 4);
            Assert.AreEqual(new Vector2(3, 4), Input.compositionCursorPos);
            Assert.AreEqual(0.0f, Input.mousePosition.z);
            Assert.AreEqual(0, Input.GetJoystickNames().Length);
        }

        [Test]
        public void SensorObjectsAreMadeOnce()
        {
            Assert.AreSame(Input.gyro, Input.gyro);
            Assert.AreSame(Input.location, Input.location);
            Assert.AreSame(Input.compass, Input.compass);
        }

        [Test]
        public void GyroscopeOffReadsRestAndIdentity()
        {
            Assert.IsFalse(Input.gyro.enabled);
            Assert.AreEqual(Vector3.zero, Input.gyro.rotationRate);
            Assert.AreEqual(new Quaternion(0, 0, 0, 1), Input.gyro.attitude);
        }

        [Test]
        public void LocationBeforeAnyFixReadsZero()
        {
            LocationInfo info = Input.location.lastData;
            Assert.AreEqual(0.0, info.timestamp);
            Assert.AreEqual(0.0f, info.latitude);
            Assert.IsFalse(Input.location.isEnabledByUser);
            Input.location.Start();
            Assert.AreEqual(LocationServiceStatus.Initializing, Input.location.status);
            Input.location.Stop();
            Assert.AreEqual(LocationServiceStatus.Initializing, Input.location.status, "a stop while starting does nothing");
            Assert.AreEqual(0.0f, Input.compass.headingAccuracy);
            Assert.IsFalse(Input.compass.enabled);
        }

        [Test]
        public void SensorCallsRegisterBeforeTheInputCalls()
        {
            string[] names = Registry.Names();
            int gyro = Array.IndexOf(names, "NorvoEngine.Gyroscope::rotationRate_Internal");
            int location = Array.IndexOf(names, "NorvoEngine.LocationService::get_isEnabledByUser");
            int compass = Array.IndexOf(names, "NorvoEngine.Compass::get_magneticHeading");
            int input = Array.IndexOf(names, "NorvoEngine.Input::mainGyroIndex_Internal");
            int last = Array.IndexOf(names, "NorvoEngine.Input::INTERNAL_set_compositionCursorPos");
            Assert.That(gyro >= 0 && gyro < location && location < compass && compass < input);
            Assert.AreEqual(input + 42, last);
        }
    }
}
