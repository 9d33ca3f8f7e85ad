using System;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The shell's keyboard as the host's scripted window types into it; typing reaches it at the next frame.
    static class ShellKeyboard
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Type(string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PressReturn();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PressEscape();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Typing();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int DestroyedCount();
        // type, autocorrection, multiline, secure, alert (0 or 1)
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LastShown(int[] flags, out string text, out string placeholder);

        public static string Shown()
        {
            var flags = new int[5];
            string text, placeholder;
            LastShown(flags, out text, out placeholder);
            return string.Join(" ", Array.ConvertAll(flags, f => f.ToString())) + " '" + text + "' '" + placeholder + "'";
        }
    }

    [TestFixture]
    public class KeyboardTests
    {
        [TearDown]
        public void HideTheKeyboard()
        {
            TouchScreenKeyboard.hideInput = false;
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("");
            Frames.Run(1);
            keyboard.active = false;
            Frames.Run(1);
        }

        [Test]
        public void AnOpenedKeyboardFollowsTheShellKeyboardUntilReturnFinishes()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("Ay", TouchScreenKeyboardType.Default, true, false,
                                                                    false, false);
            Frames.Run(1);
            Assert.IsTrue(ShellKeyboard.Typing(), "the window takes typing once the keyboard is up");
            Assert.IsTrue(keyboard.active);
            Assert.IsTrue(TouchScreenKeyboard.visible);
            Assert.IsFalse(keyboard.done);
            Assert.AreEqual("Ay", keyboard.text);

            ShellKeyboard.Type("la");
            Frames.Run(1);
            Assert.AreEqual("Ayla", keyboard.text);
            Assert.IsFalse(keyboard.done);

            ShellKeyboard.PressReturn();
            Frames.Run(1);
            Assert.IsTrue(keyboard.done);
            Assert.IsFalse(keyboard.wasCanceled);
            Assert.IsFalse(keyboard.active);
            Assert.IsFalse(TouchScreenKeyboard.visible);
            Assert.IsFalse(ShellKeyboard.Typing());
            Assert.AreEqual("Ayla", keyboard.text);
        }

        [Test]
        public void EscapeCancelsAndTheTextIsTheOpeningOne()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("Tom");
            Frames.Run(1);
            ShellKeyboard.Type("my");
            Frames.Run(1);
            ShellKeyboard.PressEscape();
            Frames.Run(1);
            Assert.IsTrue(keyboard.wasCanceled);
            Assert.IsFalse(keyboard.active);
            Assert.AreEqual("Tom", keyboard.text);
        }

        [Test]
        public void ShowingAgainStartsFromAnEmptyTextAndTheSetterReplacesIt()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("first");
            Frames.Run(1);
            keyboard.active = false;
            Assert.IsFalse(keyboard.active);
            keyboard.active = true;
            Frames.Run(1);
            Assert.IsTrue(keyboard.active);
            Assert.AreEqual("", keyboard.text);
            keyboard.text = "set";
            Assert.AreEqual("set", keyboard.text);
        }

        // A text field reads the keyboard's text every frame: while it stays, the same string comes back, the one a
        // setter gave among them, and a change on the keyboard gives a new one, non-ASCII letters too.
        [Test]
        public void AnUnchangedTextIsTheSameStringUntilTheKeyboardChangesIt()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("Zoë");
            Frames.Run(1);
            string first = keyboard.text;
            Assert.AreEqual("Zoë", first);
            Assert.AreSame(first, keyboard.text);
            string given = new string('a', 3000);
            keyboard.text = given;
            Assert.AreSame(given, keyboard.text);
            ShellKeyboard.Type("é!");
            Frames.Run(1);
            string typed = keyboard.text;
            Assert.AreEqual(given + "é!", typed);
            Assert.AreSame(typed, keyboard.text);
            keyboard.text = "Zoë";
            Assert.AreEqual("Zoë", keyboard.text);
        }

        // A field writes back texts that differ from the one the keyboard holds near their end, and the keyboard
        // adds typed letters to the end: each such text reads back whole, and the letter typed after it (read from
        // the keyboard's own text) follows exactly that text.
        [Test]
        public void TextsWrittenOverOrTypedOntoTheHeldOneReadBackWhole()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("");
            Frames.Run(1);
            string given = new string('a', 3000) + "bc";
            keyboard.text = given;
            ShellKeyboard.Type("de");
            Frames.Run(1);
            Assert.AreEqual(given + "de", keyboard.text);
            string[] writes = {
                given + "d",                                              // one taken back
                given.Substring(0, 1000) + "Q" + given.Substring(1001),   // one changed far from the end
                given.Substring(0, 10),                                   // most taken back
                given.Substring(0, 10) + "é",                              // a letter beyond ASCII at the end
                given,
            };
            foreach (string written in writes)
            {
                keyboard.text = written;
                Assert.AreEqual(written, keyboard.text);
                ShellKeyboard.Type("z");
                Frames.Run(1);
                Assert.AreEqual(written + "z", keyboard.text);
            }
            // The keyboard holds text up to a NUL character, however the text before it was written.
            keyboard.text = given + "x\0yz";
            Assert.AreEqual(given + "x", keyboard.text);
            keyboard.text = given + "x";
            keyboard.text = given + "\0";
            Assert.AreEqual(given, keyboard.text);
        }

        [Test]
        public void EveryKeyboardObjectReadsTheOneKeyboardOnScreen()
        {
            TouchScreenKeyboard older = TouchScreenKeyboard.Open("old");
            TouchScreenKeyboard newer = TouchScreenKeyboard.Open("new");
            Frames.Run(1);
            Assert.AreEqual("new", older.text);
            Assert.IsTrue(older.active);
            GC.KeepAlive(newer);
        }

        [Test]
        public void AKeyboardObjectWithoutItsNativeKeyboardAnswersNothing()
        {
            TouchScreenKeyboard.Open("shown");
            Frames.Run(1);
            TouchScreenKeyboard empty =
                (TouchScreenKeyboard)FormatterServices.GetUninitializedObject(typeof(TouchScreenKeyboard));
            Assert.AreEqual("", empty.text);
            Assert.IsFalse(empty.active);
            Assert.IsFalse(empty.done);
            Assert.IsFalse(empty.wasCanceled);
            empty.text = "ignored";
            empty.active = false;
            Assert.IsTrue(TouchScreenKeyboard.visible, "the keyboard on screen is not the empty object's");
            GC.SuppressFinalize(empty);
        }

        [Test]
        public void HideInputAndTheAreaAreTheScreenKeyboards()
        {
            TouchScreenKeyboard.hideInput = true;
            Assert.IsTrue(TouchScreenKeyboard.hideInput);
            Assert.IsTrue(iPhoneKeyboard.hideInput);
            TouchScreenKeyboard.Open("");
            Frames.Run(1);
            Assert.AreEqual(0.0f, TouchScreenKeyboard.area.x);
            Assert.AreEqual(TouchScreenKeyboard.area, iPhoneKeyboard.area);
        }

        [Test]
        public void OpenFillsInTheDefaults()
        {
            TouchScreenKeyboard.Open("t");
            Assert.AreEqual("0 1 0 0 0 't' ''", ShellKeyboard.Shown(), "default layout, autocorrection, one line");
            TouchScreenKeyboard.Open("t", TouchScreenKeyboardType.NumberPad, false, true, true, true, "pin");
            Assert.AreEqual("4 0 1 1 1 't' 'pin'", ShellKeyboard.Shown());
            iPhoneKeyboard.Open("o");
            Assert.AreEqual("0 1 0 0 0 'o' ''", ShellKeyboard.Shown());
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("again", TouchScreenKeyboardType.URL, false, false,
                                                                    true, false, "site");
            keyboard.active = true;
            Assert.AreEqual("3 0 0 1 0 '' 'site'", ShellKeyboard.Shown(), "shown again with its settings, no text");
        }

        [Test]
        public void ThisPlayerSupportsTheKeyboard()
        {
            Assert.IsTrue(TouchScreenKeyboard.isSupported);
        }

        [TestCase(8, true)]
        [TestCase(9, false)]
        [TestCase(10, false)]
        [TestCase(11, true)]
        [TestCase(18, false)]
        public void OnlyKeyboardPlatformsSupportIt(int platform, bool supported)
        {
            MethodInfo on = typeof(TouchScreenKeyboard).GetMethod("IsSupportedOn", BindingFlags.Static | BindingFlags.NonPublic);
            Assert.AreEqual(supported, on.Invoke(null, new object[] { platform }));
        }

        [Test]
        public void TheOlderKeyboardBehavesTheSame()
        {
            iPhoneKeyboard keyboard = iPhoneKeyboard.Open("Na", iPhoneKeyboardType.Default);
            Frames.Run(1);
            Assert.IsTrue(keyboard.active);
            Assert.IsTrue(iPhoneKeyboard.visible);
            ShellKeyboard.Type("ra");
            ShellKeyboard.PressReturn();
            Frames.Run(1);
            Assert.IsTrue(keyboard.done);
            Assert.IsFalse(keyboard.active);
            Assert.AreEqual("Nara", keyboard.text);
            keyboard.active = true;
            Frames.Run(1);
            Assert.AreEqual("", keyboard.text);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static void OpenAndDrop(int count)
        {
            for (int i = 0; i < count; ++i)
                TouchScreenKeyboard.Open("dropped");
        }

        [Test]
        public void AFinalizedKeyboardIsDestroyedByTheNextFrame()
        {
            CollectingRun.Require();
            OpenAndDrop(64);
            GC.Collect();
            GC.WaitForPendingFinalizers();
            int before = ShellKeyboard.DestroyedCount();
            Frames.Run(1);
            Assert.Greater(ShellKeyboard.DestroyedCount(), before, "the finalizer thread only queues");
        }
    }
}
