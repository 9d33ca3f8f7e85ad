using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A name field cut to three characters and a password field, with what they returned in each event.
    public class NameEntryScript : MonoBehaviour
    {
        public readonly HashSet<string> names = new HashSet<string>();
        public readonly HashSet<string> passwords = new HashSet<string>();

        void OnGUI()
        {
            names.Add(GUI.TextField(new Rect(0, 0, 200, 20), "abcdef", 3));
            passwords.Add(GUI.PasswordField(new Rect(0, 40, 200, 20), "secret", '*'));
            GUI.TextField(new Rect(0, 80, 200, 20), "unlimited", -1);
        }
    }

    // A name field whose value the script keeps, as a settings screen does; notes the frames it changed in.
    public class TypedNameScript : MonoBehaviour
    {
        public string typed = "Ay";
        public int changes;

        void OnGUI()
        {
            GUI.changed = false;
            typed = GUI.TextField(new Rect(10, 10, 200, 24), typed, 6);
            if (GUI.changed)
                changes++;
        }
    }

    // The shell's keyboard as the host's scripted window types into it; typing reaches it at the next frame.
    static class ShellKeyboard
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Type(string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PressReturn();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Typing();
    }

    [TestFixture]
    public class GUITextFieldTests : SceneFixture
    {
        [Test]
        public void APressedFieldTakesWhatIsTypedOnItsKeyboardAndReturnFinishesTheEdit()
        {
            TypedNameScript script = Make("Name").AddComponent<TypedNameScript>();
            Frames.Run(1);
            GUIEvents.Tap(50, 20);
            Frames.Run(2);
            Assert.IsTrue(ShellKeyboard.Typing(), "the press opened the keyboard, shown by the next frame");
            ShellKeyboard.Type("la the ranger");
            Frames.Run(1);
            Assert.AreEqual("Ayla t", script.typed, "taken over on repaint and cut to six characters");
            Assert.AreEqual(0, script.changes, "still editing");
            ShellKeyboard.PressReturn();
            Frames.Run(2);
            Assert.AreEqual("Ayla t", script.typed);
            Assert.AreEqual(1, script.changes, "the finished edit changed the GUI once");
            Assert.IsFalse(ShellKeyboard.Typing());
        }

        [Test]
        public void TextIsCutToMaxLengthAndAnUneditedPasswordComesBackAsGiven()
        {
            NameEntryScript script = Make("Entry").AddComponent<NameEntryScript>();
            GUIEvents.Push(GUIEvents.MouseDown, 10, 50);
            Frames.Run(2);
            CollectionAssert.AreEquivalent(new[] { "abc" }, script.names);
            CollectionAssert.AreEquivalent(new[] { "secret" }, script.passwords);
        }

        static string Shown(EventType type)
        {
            Event saved = Event.current;
            var e = new Event();
            e.type = type;
            Event.current = e;
            MethodInfo show = typeof(GUI).GetMethod("PasswordFieldGetStrToShow", BindingFlags.Static | BindingFlags.NonPublic);
            string shown = (string)show.Invoke(null, new object[] { "pass", '*' });
            Event.current = saved;
            return shown;
        }

        [Test]
        public void APasswordIsMaskedOnlyWhileDrawnOrPressed()
        {
            Assert.AreEqual("****", Shown(EventType.Repaint));
            Assert.AreEqual("****", Shown(EventType.MouseDown));
            Assert.AreEqual("pass", Shown(EventType.MouseUp));
            Assert.AreEqual("pass", Shown(EventType.Layout));
            Assert.AreEqual("pass", Shown(EventType.KeyDown));
        }
    }
}
