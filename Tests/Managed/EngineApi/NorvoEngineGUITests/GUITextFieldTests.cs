using System.Collections.Generic;
using System.Reflection;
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

    [TestFixture]
    public class GUITextFieldTests : SceneFixture
    {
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
