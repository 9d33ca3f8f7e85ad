using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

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
        public static extern bool Typing();
        // type, autocorrection, multiline, secure, alert (0 or 1)
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LastShown(int[] flags, out string text, out string placeholder);

        public static string Shown()
        {
            var flags = new int[5];
            string text, placeholder;
            LastShown(flags, out text, out placeholder);
            return string.Join(" ", Array.ConvertAll(flags, f => f.ToString())) + " '" + text + "'";
        }
    }

    // A text field at the origin, 3.5 characters wide, with a placeholder, a cursor and a second item to
    // tap at (3, 0).
    [TestFixture]
    public class TextInputTests : UITextFixture
    {
        public class Receiver : MonoBehaviour
        {
            public int received;
            void Typed(sp2dUITextInput field) { ++received; }
        }

        sp2dUITextInput field;
        GameObject cursor;
        int changes;

        [SetUp]
        public void OneField()
        {
            changes = 0;
            GameObject held = Make("Field");
            held.SetActive(false);
            field = held.AddComponent<sp2dUITextInput>();
            field.uiItem = MakeItem("Item", 0, 0, held.transform);
            field.inputLabel = MakeLabel("Input", held.transform);
            field.placeholderLabel = MakeLabel("Placeholder", held.transform);
            field.placeholderText = "Name";
            cursor = Make("Cursor", held.transform);
            field.cursor = cursor;
            field.fieldLength = 3.5f * kCharacterWidth;
            field.OnTextChanged += f => ++changes;
            held.SetActive(true);
            Frames.Run(1, kFrame);
        }

        [TearDown]
        public void CloseTheKeyboard()
        {
            field.SetFocus(false);
            TouchScreenKeyboard.hideInput = false;
            Frames.Run(1, kFrame);
        }

        void Tap(float x)
        {
            Finger(0, TouchPhase.Began, x, 0);
            Finger(0, TouchPhase.Ended, x, 0);
        }

        void Type(string typed)
        {
            ShellKeyboard.Type(typed);
            Frames.Run(1, kFrame);
        }

        [Test]
        public void ATapSelectsAndOpensTheKeyboardWithTheText()
        {
            field.Text = "Ay";
            Tap(0);
            Assert.IsTrue(field.IsSelected);
            Assert.IsTrue(cursor.activeSelf);
            Frames.Run(1, kFrame);
            Assert.IsTrue(ShellKeyboard.Typing());
            Assert.AreEqual("0 0 0 0 0 'Ay'", ShellKeyboard.Shown());
            Type("la");
            Assert.AreEqual("Ayla", field.Text);
            Assert.AreEqual(1, changes);
            Assert.AreEqual("yla", field.inputLabel.GetText(), "only the tail fits");
        }

        [Test]
        public void APasswordFieldOpensTheSecureKeyboard()
        {
            field.isPasswordField = true;
            field.SetFocus();
            Assert.AreEqual("0 0 0 1 0 ''", ShellKeyboard.Shown());
        }

        [Test]
        public void TheThirtyFirstCharacterIsCutAndReportsNothingMore()
        {
            var receiver = Make("Receiver").AddComponent<Receiver>();
            field.SendMessageTarget = receiver.gameObject;
            field.textChangeMessage = "Typed";
            field.Text = new string('a', 29);
            field.SetFocus();
            Frames.Run(1, kFrame);
            Type("b");
            Assert.AreEqual(30, field.Text.Length);
            Assert.AreEqual(1, changes);
            Type("c");
            Frames.Run(3, kFrame);
            Assert.AreEqual(new string('a', 29) + "b", field.Text);
            Assert.AreEqual(1, changes, "the keyboard's text over the limit is no change");
            Assert.AreEqual(1, receiver.received);
        }

        [Test]
        public void ALongerTextSetInCodeIsCutSilently()
        {
            field.Text = new string('x', 40);
            Assert.AreEqual(new string('x', 30), field.Text);
            Assert.AreEqual(0, changes);
        }

        [TestCase("", "***")]
        [TestCase("#", "###")]
        public void APasswordIsMaskedByItsFirstCharacterOrAStar(string passwordChar, string shown)
        {
            field.isPasswordField = true;
            field.passwordChar = passwordChar;
            field.Text = "abc";
            Assert.AreEqual(shown, field.inputLabel.GetText());
            Assert.AreEqual("abc", field.Text);
        }

        [Test]
        public void ATapElsewhereDeselectsAndATapOnTheFieldDoesNot()
        {
            MakeItem("Other", 3, 0);
            Tap(0);
            Tap(0);
            Assert.IsTrue(field.IsSelected, "tapped the field again");
            Tap(3);
            Assert.IsFalse(field.IsSelected);
            Assert.IsFalse(cursor.activeSelf);
            Frames.Run(1, kFrame);
            Assert.IsFalse(ShellKeyboard.Typing(), "the keyboard closed");
        }

        [Test]
        public void AWideTextShowsItsTail()
        {
            field.Text = "abcdef";
            Assert.AreEqual("def", field.inputLabel.GetText());
            Assert.AreEqual("abcdef", field.Text);
        }

        [Test]
        public void ThePlaceholderShowsWhileEmptyAndNotSelected()
        {
            Assert.IsTrue(field.placeholderLabel.gameObject.activeSelf);
            Assert.IsFalse(field.inputLabel.gameObject.activeSelf);
            Assert.AreEqual("Name", field.placeholderLabel.GetText());
            field.SetFocus();
            Assert.IsFalse(field.placeholderLabel.gameObject.activeSelf);
            Assert.IsTrue(field.inputLabel.gameObject.activeSelf);
            field.SetFocus(false);
            Assert.IsTrue(field.placeholderLabel.gameObject.activeSelf);
        }

        [Test]
        public void ReturnOnTheKeyboardEndsTheSelection()
        {
            field.SetFocus();
            Frames.Run(1, kFrame);
            Type("Jo");
            ShellKeyboard.PressReturn();
            Frames.Run(3, kFrame);
            Assert.IsFalse(field.IsSelected);
            Assert.AreEqual("Jo", field.Text);
        }

        [Test]
        public void TheCursorSitsAfterALeftAnchoredText()
        {
            field.SetFocus();
            field.Text = "ab";
            Assert.AreEqual(2 * kCharacterWidth + 2 * 0.002f, cursor.transform.localPosition.x, 1e-4f);
        }

        [Test]
        public void AWiderLayoutShowsMoreOfTheText()
        {
            var layout = Make("Layout").AddComponent<sp2dUIFrame>();
            field.Layout = layout;
            field.Text = "abcdef";
            layout.Reshape(Vector3.zero, new Vector3(2 * kCharacterWidth, 0, 0), true);
            Assert.AreEqual("bcdef", field.inputLabel.GetText());
        }
    }
}
