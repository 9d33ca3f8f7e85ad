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

        static object Internal(Type type, string name, params object[] arguments)
        {
            const BindingFlags flags = BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public;
            MethodInfo method = type.GetMethod(name, flags);
            if (method != null)
                return method.Invoke(null, arguments);
            PropertyInfo property = type.GetProperty(name, flags);
            if (arguments.Length == 0)
                return property.GetValue(null, null);
            property.SetValue(null, arguments[0], null);
            return null;
        }

        [Test]
        public void TheTooltipIsNeverNullAndSetsBothTooltips()
        {
            GUI.tooltip = "";
            Assert.AreEqual("", GUI.tooltip);
            Assert.IsNull(Internal(typeof(GUI), "mouseTooltip"));
            GUI.tooltip = "tip é";
            Assert.AreEqual("tip é", GUI.tooltip);
            Assert.AreEqual("tip é", Internal(typeof(GUI), "mouseTooltip"));
            GUI.tooltip = null;
            Assert.AreEqual("", GUI.tooltip);
        }

        [Test]
        public void WindowQueriesWithoutWindowsAnswerEmpty()
        {
            Assert.AreEqual(new Rect(0, 0, 0, 0), Internal(typeof(GUILayoutUtility), "GetWindowsBounds"));
            Assert.IsFalse((bool)Internal(typeof(GUIUtility), "hasModalWindow"));
            Assert.IsNull(Internal(typeof(GUIUtility), "GetBuiltinSkin", 99), "no skin of that index");
            Assert.IsTrue((bool)Internal(typeof(GUI), "usePageScrollbars"));
        }

        [Test]
        public void TextFieldInputAndTheCursorFlashSpeedReachTheNativeSide()
        {
            Internal(typeof(GUIUtility), "textFieldInput", true);
            Assert.IsTrue((bool)Internal(typeof(GUIUtility), "textFieldInput"));
            Internal(typeof(GUIUtility), "textFieldInput", false);
            Assert.IsFalse((bool)Internal(typeof(GUIUtility), "textFieldInput"));

            var settings = new GUISettings();
            Assert.AreEqual(2.0f, settings.cursorFlashSpeed, "a negative speed is the platform's");
            settings.cursorFlashSpeed = 0;
            Assert.AreEqual(0.0f, settings.cursorFlashSpeed);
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
