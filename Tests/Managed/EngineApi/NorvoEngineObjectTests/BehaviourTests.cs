using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class BehaviourTests
    {
        GameObject gameObject;
        Recorder recorder;

        [SetUp]
        public void MakeRecorder()
        {
            gameObject = new GameObject("Scheduler");
            recorder = gameObject.AddComponent<Recorder>();
        }

        [TearDown]
        public void DestroyRecorder()
        {
            if (gameObject)
                Object.DestroyImmediate(gameObject);
        }

        [Test]
        public void InvokeRepeatingRateRules()
        {
            recorder.InvokeRepeating("Tick", 0f, 0f);
            Frames.Run(5, 0.1f);
            Assert.AreEqual(1, recorder.ticks, "a rate of 0 calls once");

            NorvoException e = Assert.Throws<NorvoException>(() => recorder.InvokeRepeating("Tick", 0f, 0.000001f));
            Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", e.Message);
            Assert.IsFalse(recorder.IsInvoking("Tick"));

            recorder.InvokeRepeating("Tick", 0f, 0.0001f);
            Assert.IsTrue(recorder.IsInvoking("Tick"));
            Assert.IsTrue(recorder.IsInvoking());
            Frames.Run(3, 0.1f);
            Assert.Greater(recorder.ticks, 2, "a rate above the limit repeats");
            recorder.CancelInvoke();
            Assert.IsFalse(recorder.IsInvoking());
        }

        [Test]
        public void InvokeWaitsItsDelay()
        {
            recorder.Invoke("Tick", 1f);
            Frames.Run(2, 0.1f);
            Assert.AreEqual(0, recorder.ticks);
            Assert.IsTrue(recorder.IsInvoking("Tick"));
            recorder.CancelInvoke("Tick");
            Assert.IsFalse(recorder.IsInvoking("Tick"));
        }

        [Test]
        public void ADelayedInvokeFiresOnceAfterItsDelay()
        {
            float start = Time.time;
            recorder.Invoke("Tick", 0.25f);
            Frames.Run(1, 0.1f);
            Assert.AreEqual(0, recorder.ticks, "before its delay");
            for (int frame = 0; frame < 20 && Time.time < start + 0.35f; ++frame)
                Frames.Run(1, 0.1f);
            Assert.AreEqual(1, recorder.ticks, "after its delay");
            Assert.IsFalse(recorder.IsInvoking("Tick"));
            Frames.Run(5, 0.1f);
            Assert.AreEqual(1, recorder.ticks, "once only");
        }

        [Test]
        public void CoroutinesStepEachFrameAndStop()
        {
            Coroutine handle = recorder.StartCoroutine(recorder.CountFrames());
            Assert.IsNotNull(handle);
            Assert.AreEqual(1, recorder.steps, "the first step runs at once");
            Frames.Run(2);
            Assert.AreEqual(3, recorder.steps);
            recorder.StopCoroutine(handle);
            Frames.Run(2);
            Assert.AreEqual(3, recorder.steps);

            Assert.IsNotNull(recorder.StartCoroutine("CountFrames"));
            recorder.StopCoroutine("CountFrames");
            int stepsAtStop = recorder.steps;
            Frames.Run(1);
            Assert.AreEqual(stepsAtStop, recorder.steps);
        }

        // A step that throws logs its exception once and ends the coroutine; a value-type enumerator
        // steps each frame until it reports the end, like a class.
        [Test]
        public void ACoroutinesExceptionEndsItAndAValueTypeEnumeratorSteps()
        {
            LogCapture.Start();
            recorder.StartCoroutine(recorder.FailOnThirdStep());
            Frames.Run(4);
            string log = LogCapture.Stop();
            Assert.AreEqual(2, recorder.steps);
            Assert.AreEqual(1, log.Split(new[] { "third step" }, StringSplitOptions.None).Length - 1, log);

            CountingStepper.steps = 0;
            recorder.StartCoroutine(new CountingStepper { left = 3 });
            Frames.Run(5);
            Assert.AreEqual(3, CountingStepper.steps);
        }

        [Test]
        public void CoroutineOnInactiveObjectLogsAndGivesNull()
        {
            gameObject.SetActive(false);
            LogCapture.Start();
            Coroutine handle = recorder.StartCoroutine(recorder.CountFrames());
            string log = LogCapture.Stop();
            Assert.IsNull(handle);
            StringAssert.Contains("Coroutine couldn't be started because the the game object 'Scheduler' is inactive!", log);
            Assert.AreEqual(0, recorder.steps);
        }

        [Test]
        public void CoroutineArgumentsAreChecked()
        {
            NullReferenceException e = Assert.Throws<NullReferenceException>(() => recorder.StartCoroutine((IEnumerator)null));
            Assert.AreEqual("(null)", e.Message);
            Assert.Throws<NullReferenceException>(() => recorder.StartCoroutine((string)null));
            Assert.Throws<NullReferenceException>(() => recorder.StopCoroutine((Coroutine)null));
        }

        [Test]
        public void DestroyedBehaviourRaisesBeforeScheduling()
        {
            Object.DestroyImmediate(recorder);
            Assert.Throws<NullReferenceException>(() => recorder.Invoke("Tick", 0f));
            Assert.Throws<NullReferenceException>(() => recorder.StartCoroutine(new List<int>().GetEnumerator()));
        }

        // A behaviour made as a data object has a native object but no game object to run on.
        [Test]
        public void ADetachedBehaviourCannotStartCoroutines()
        {
            var detached = (Recorder)(object)ScriptableObject.CreateInstance(typeof(Recorder));
            Assert.IsNotNull(detached);
            ArgumentException e = Assert.Throws<ArgumentException>(() => detached.StartCoroutine(detached.CountFrames()));
            Assert.AreEqual("Coroutines can only be started from a MonoBehaviour", e.Message);
            Assert.Throws<ArgumentException>(() => detached.StartCoroutine("CountFrames"));
            Object.DestroyImmediate(detached);
        }

        [Test]
        public void UseGUILayoutDefaultsOn()
        {
            Assert.IsTrue(recorder.useGUILayout);
            recorder.useGUILayout = false;
            Assert.IsFalse(recorder.useGUILayout);
        }
    }
}
