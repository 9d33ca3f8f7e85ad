// Managed side of the scripting bridge: internal calls registered by the host, strings crossing
// both ways, and exceptions raised by native code arriving as managed exceptions.
using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;

namespace NorvoTests
{
    public static class NativeBridge
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Add(int a, int b);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Echo(string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RaiseArgument(string message);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern object Require(object value);
    }

    [TestFixture]
    public class NativeBridgeTests
    {
        [Test]
        public void RegisteredInternalCallIsReached()
        {
            Assert.AreEqual(42, NativeBridge.Add(40, 2));
            Assert.AreEqual(-1, NativeBridge.Add(int.MaxValue, int.MinValue));
        }

        [TestCase("")]
        [TestCase("ascii text")]
        [TestCase("caf\u00e9 \u20ac")]
        public void StringsSurviveTheRoundTrip(string text)
        {
            Assert.AreEqual(text, NativeBridge.Echo(text));
        }

        [Test]
        public void LongStringsSurviveTheRoundTrip()
        {
            string text = new string('x', 300) + "\u00e9";
            Assert.AreEqual(text, NativeBridge.Echo(text));
        }

        [Test]
        public void RaisedExceptionArrivesWithItsMessage()
        {
            var e = Assert.Throws<ArgumentException>(() => NativeBridge.RaiseArgument("bad value"));
            Assert.AreEqual("bad value", e.Message);
            // The call after a raised exception works normally.
            Assert.AreEqual(3, NativeBridge.Add(1, 2));
        }

        [Test]
        public void NullArgumentRaisesNullReference()
        {
            var e = Assert.Throws<NullReferenceException>(() => NativeBridge.Require(null));
            Assert.AreEqual("(null)", e.Message);
            object kept = new object();
            Assert.AreSame(kept, NativeBridge.Require(kept));
        }
    }
}
