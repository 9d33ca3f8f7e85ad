using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Objects with the one reference of the plug-in that made them.
    static class PlatformObjects
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IntPtr MakeError(int code, string description, string reason);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IntPtr MakeNotification(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int References(IntPtr obj);

        [DllImport("__Internal")]
        public static extern void NorvoNSObject_ReleaseObject(IntPtr obj);
    }

    [TestFixture]
    public class PlatformObjectTests
    {
        [Test]
        public void AnErrorWrapperHoldsAReferenceAndReadsTheError()
        {
            IntPtr made = PlatformObjects.MakeError(-1009, "The connection is offline.", "No network");
            iPhone.NSError error = iPhone.NSError.CreateNSError(made);
            Assert.AreEqual(2, PlatformObjects.References(made));
            PlatformObjects.NorvoNSObject_ReleaseObject(made); // the plug-in lets go; the wrapper keeps it
            Assert.AreEqual(1, PlatformObjects.References(made));
            Assert.AreEqual(-1009, error.code);
            Assert.AreEqual("The connection is offline.", error.description);
            Assert.AreEqual("No network", error.reason);
            GC.KeepAlive(error);
        }

        [Test]
        public void ANotificationWrapperReadsItsName()
        {
            IntPtr made = PlatformObjects.MakeNotification("DocumentStatusDidChange");
            iPhone.NSNotification notification = iPhone.NSNotification.CreateNSNotification(made);
            PlatformObjects.NorvoNSObject_ReleaseObject(made);
            Assert.AreEqual("DocumentStatusDidChange", notification.name);
            GC.KeepAlive(notification);
        }

        [Test]
        public void NullHandlesGiveNoWrapper()
        {
            Assert.IsNull(iPhone.NSError.CreateNSError(IntPtr.Zero));
            Assert.IsNull(iPhone.NSNotification.CreateNSNotification(IntPtr.Zero));
        }
    }
}
