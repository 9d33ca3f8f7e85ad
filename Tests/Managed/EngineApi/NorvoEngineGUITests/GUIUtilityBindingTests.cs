using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class GUIUtilityBindingTests
    {
        [Test]
        public void RectOffsetGrowsAndShrinksRectangles()
        {
            RectOffset offset = new RectOffset(1, 2, 3, 4);
            Rect rect = new Rect(10, 10, 100, 100);
            Assert.AreEqual(new Rect(9, 7, 103, 107), offset.Add(rect));
            Assert.AreEqual(new Rect(11, 13, 97, 93), offset.Remove(rect));
        }

        [Test]
        public void TheCopyBufferKeepsTheLastTextSet()
        {
            string before = GUIUtility.systemCopyBuffer;
            GUIUtility.systemCopyBuffer = "first";
            GUIUtility.systemCopyBuffer = "zweite \u00fc";
            Assert.AreEqual("zweite \u00fc", GUIUtility.systemCopyBuffer);
            GUIUtility.systemCopyBuffer = null;
            Assert.AreEqual("", GUIUtility.systemCopyBuffer);
            GUIUtility.systemCopyBuffer = before;
        }

        static bool EndGUIFromException(Exception exception)
        {
            MethodInfo method = typeof(GUIUtility).GetMethod("EndGUIFromException", BindingFlags.Static | BindingFlags.NonPublic);
            return (bool)method.Invoke(null, new object[] { exception });
        }

        [Test]
        public void OnlyAnExitOrAnExitOneLevelDownEndsThePass()
        {
            Assert.IsFalse(EndGUIFromException(null));
            Assert.IsFalse(EndGUIFromException(new Exception("other")));
            Assert.IsTrue(EndGUIFromException(new TargetInvocationException(new GUIExitException())));
            Assert.IsFalse(EndGUIFromException(new Exception("a", new Exception("b", new GUIExitException()))));
        }
    }
}
