using System;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class WeakListenerTests
    {
        class Target
        {
            public string calls = "";
            public void First(int value) { calls += "first " + value + ";"; }
            public void Throws(int value) { throw new InvalidOperationException("listener failed"); }
            public void Last(int value) { calls += "last " + value + ";"; }
        }

        static GCHandle Listeners(params string[] names)
        {
            var handles = new RuntimeMethodHandle[names.Length];
            for (int i = 0; i < names.Length; ++i)
                handles[i] = typeof(Target).GetMethod(names[i]).MethodHandle;
            return GCHandle.Alloc(handles);
        }

        [Test]
        public void EveryListenerRunsInOrderAndAThrowingOneIsLogged()
        {
            var target = new Target();
            GCHandle handle = Listeners("First", "Throws", "Last");
            try
            {
                LogCapture.Start();
                WeakListenerBindings.InvokeCallbacks(target, handle, new object[] { 7 });
                string log = LogCapture.Stop();
                Assert.AreEqual("first 7;last 7;", target.calls);
                StringAssert.Contains("Error Invoking NorvoEvent", log);
                StringAssert.Contains("listener failed", log);
            }
            finally
            {
                handle.Free();
            }
        }

        [Test]
        public void ANullTargetDoesNothingEvenWithAFreedHandle()
        {
            GCHandle handle = Listeners("First");
            GCHandle copy = handle;
            handle.Free();
            LogCapture.Start();
            WeakListenerBindings.InvokeCallbacks(null, copy, new object[] { 1 });
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void AListOfTheWrongKindOrAForeignMethodIsRefused()
        {
            var target = new Target();
            GCHandle wrongKind = GCHandle.Alloc(new int[] { 1, 2 });
            var foreign = new[] { typeof(string).GetMethod("Trim", Type.EmptyTypes).MethodHandle };
            GCHandle foreignHandle = GCHandle.Alloc(foreign);
            try
            {
                LogCapture.Start();
                WeakListenerBindings.InvokeCallbacks(target, wrongKind, new object[0]);
                WeakListenerBindings.InvokeCallbacks(target, foreignHandle, new object[0]);
                string log = LogCapture.Stop();
                StringAssert.Contains("the listener list is not a list of method handles", log);
                StringAssert.Contains("the listener does not belong to the target", log);
                Assert.AreEqual("", target.calls);
            }
            finally
            {
                wrongKind.Free();
                foreignHandle.Free();
            }
        }
    }
}
