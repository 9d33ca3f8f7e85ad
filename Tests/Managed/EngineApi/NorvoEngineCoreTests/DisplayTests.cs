using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class DisplayTests
    {
        static void CallEngineStatic(string name, params object[] arguments)
        {
            typeof(Display).GetMethod(name, BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, arguments);
        }

        [TearDown]
        public void RestoreOneMainDisplay()
        {
            CallEngineStatic("RecreateDisplayList", new object[] { new IntPtr[] { IntPtr.Zero } });
        }

        [Test]
        public void TheEngineReplacesTheListAndTellsTheListeners()
        {
            Assert.AreSame(Display.displays[0], Display.main);
            int updates = 0;
            Display.DisplaysUpdatedDelegate listener = () => ++updates;
            Display.onDisplaysUpdated += listener;
            CallEngineStatic("RecreateDisplayList", new object[] { new IntPtr[] { new IntPtr(1), new IntPtr(2) } });
            CallEngineStatic("FireDisplaysUpdated");
            Display.onDisplaysUpdated -= listener;
            CallEngineStatic("FireDisplaysUpdated");
            Assert.AreEqual(1, updates);
            Assert.AreEqual(2, Display.displays.Length);
            Assert.AreSame(Display.displays[0], Display.main);
        }

        // This host runs without screens: a display it does not know has no size and no buffers.
        [Test]
        public void ADisplayWithoutAScreenAnswersNothing()
        {
            CallEngineStatic("RecreateDisplayList", new object[] { new IntPtr[] { new IntPtr(77) } });
            Display display = Display.main;
            Assert.AreEqual(0, display.systemWidth);
            Assert.AreEqual(display.systemHeight, display.renderingHeight);
            Assert.AreEqual(default(RenderBuffer), display.colorBuffer);
            display.SetRenderingResolution(10, 10);
            display.Activate();
        }
    }
}
