using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class EventTests
    {
        [Test]
        public void NewEventIsIgnoredWithNoCommandAndUseMarksItUsed()
        {
            Event evt = new Event();
            Assert.AreEqual(11, (int)evt.rawType);
            Assert.AreEqual("", evt.commandName);
            Assert.AreEqual(KeyCode.None, evt.keyCode);
            evt.Use();
            Assert.AreEqual(12, (int)evt.rawType);
        }

        [Test]
        public void CopiesOwnTheirFieldsAndCommandNames()
        {
            Event original = new Event();
            original.type = EventType.ExecuteCommand;
            original.commandName = "Copy";
            original.delta = new Vector2(3, 4);
            original.character = 'q';
            original.keyCode = KeyCode.PageDown;
            Event copy = new Event(original);
            copy.commandName = "Paste";
            Assert.AreEqual("Copy", original.commandName);
            Assert.AreEqual("Paste", copy.commandName);
            Assert.AreEqual(new Vector2(3, 4), copy.delta);
            Assert.AreEqual('q', copy.character);
            Assert.AreEqual(KeyCode.PageDown, copy.keyCode);
            Assert.Throws<ArgumentException>(() => new Event(null));
        }

        [Test]
        public void PopEventTakesTheFrontOfTheQueueAndLeavesTheEventWhenEmpty()
        {
            Event drain = new Event();
            while (drain.PopEvent()) { }
            GUIEvents.Push(GUIEvents.MouseDown, 10, 20);
            GUIEvents.Push(GUIEvents.MouseUp, 30, 40);
            Assert.AreEqual(2, Event.GetEventCount());

            Event evt = new Event();
            Assert.IsTrue(evt.PopEvent());
            Assert.AreEqual(EventType.MouseDown, evt.rawType);
            Assert.AreEqual(new Vector2(10, 20), evt.mousePosition);
            Assert.AreEqual(1, Event.GetEventCount());
            Assert.IsTrue(evt.PopEvent());
            Assert.AreEqual(new Vector2(30, 40), evt.mousePosition);

            Assert.IsFalse(evt.PopEvent());
            Assert.AreEqual(EventType.MouseUp, evt.rawType);
            Assert.AreEqual(new Vector2(30, 40), evt.mousePosition);
        }

        [TestCase("#a", KeyCode.A, EventModifiers.Shift, '\0')]
        [TestCase("a", KeyCode.A, EventModifiers.None, 'a')]
        [TestCase("A", KeyCode.A, EventModifiers.None, 'a')]
        [TestCase("#^&%x", KeyCode.X, EventModifiers.Shift | EventModifiers.Control | EventModifiers.Alt | EventModifiers.Command, '\0')]
        [TestCase("", KeyCode.None, EventModifiers.None, '\0')]
        [TestCase("[enter]", KeyCode.KeypadEnter, EventModifiers.None, '\n')]
        [TestCase("#left", KeyCode.LeftArrow, EventModifiers.Shift | EventModifiers.FunctionKey, '\0')]
        [TestCase("page down", KeyCode.PageDown, EventModifiers.FunctionKey, '\0')]
        [TestCase("space", KeyCode.Space, EventModifiers.None, ' ')]
        [TestCase("F12", KeyCode.F12, EventModifiers.FunctionKey, '\0')]
        [TestCase("^Escape", KeyCode.Escape, EventModifiers.Control, '\0')]
        [TestCase("leftshift", KeyCode.LeftShift, EventModifiers.None, '\0')]
        public void KeyboardEventReadsPrefixesAndKeyNames(string key, KeyCode code, EventModifiers modifiers, char character)
        {
            Event evt = Event.KeyboardEvent(key);
            Assert.AreEqual(EventType.KeyDown, evt.type);
            Assert.AreEqual(code, evt.keyCode);
            Assert.AreEqual(modifiers, evt.modifiers);
            Assert.AreEqual(character, evt.character);
        }

        [Test]
        public void AnUnknownKeyNameLogsAnErrorAndGivesKeyCodeNone()
        {
            LogCapture.Start();
            Event evt = Event.KeyboardEvent("$x");
            string log = LogCapture.Stop();
            StringAssert.Contains("'$x'", log);
            Assert.AreEqual(KeyCode.None, evt.keyCode);
            Assert.AreEqual(EventModifiers.None, evt.modifiers);
        }

        [Test]
        public void ModifierFlagsTouchOnlyTheirOwnBit()
        {
            Event evt = new Event();
            evt.modifiers = EventModifiers.Shift;
            evt.numeric = true;
            Assert.AreEqual(EventModifiers.Shift | EventModifiers.Numeric, evt.modifiers);
            evt.numeric = false;
            Assert.AreEqual(EventModifiers.Shift, evt.modifiers);
            Assert.IsTrue(evt.shift);
            Assert.IsFalse(evt.functionKey);
        }

        [Test]
        public void EqualKeyEventsHashAlikeAndOtherEventsEqualOnlyThemselves()
        {
            Event a = Event.KeyboardEvent("^q");
            Event b = Event.KeyboardEvent("^q");
            Assert.AreEqual(a, b);
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
            Assert.AreNotEqual(a, Event.KeyboardEvent("q"));

            Event layout = new Event();
            layout.type = EventType.Layout;
            Event otherLayout = new Event(layout);
            Assert.IsFalse(layout.Equals(otherLayout));
            Assert.IsTrue(layout.Equals(layout));

            Event click = new Event();
            click.type = EventType.MouseDown;
            click.mousePosition = new Vector2(5, 6);
            Event sameClick = new Event(click);
            Assert.AreEqual(click, sameClick);
            StringAssert.Contains("MouseDown", click.ToString());
        }

        [Test]
        public void MouseRayIsFixed()
        {
            Event evt = new Event();
            evt.mouseRay = new Ray(Vector3.zero, Vector3.forward);
            Assert.AreEqual(Vector3.up, evt.mouseRay.origin);
            Assert.AreEqual(Vector3.up, evt.mouseRay.direction);
        }

        [Test]
        public void SettingCurrentToNullReturnsToTheMasterEvent()
        {
            // As the native dispatcher does before each dispatch.
            typeof(Event).GetMethod("Internal_MakeMasterEventCurrent", BindingFlags.Static | BindingFlags.NonPublic)
                .Invoke(null, null);
            Event master = Event.current;
            Assert.IsNotNull(master);
            Event mine = new Event();
            Event.current = mine;
            Assert.AreSame(mine, Event.current);
            Event.current = null;
            Assert.AreSame(master, Event.current);
        }

        [Test]
        public void TheTypeCallsAreRegisteredUnderThePropertyNamesBetweenTheRawTypeAndTheControlType()
        {
            string[] names = Registry.Names();
            int raw = Array.IndexOf(names, "NorvoEngine.Event::get_rawType");
            Assert.That(raw >= 0);
            Assert.AreEqual("NorvoEngine.Event::get_type", names[raw + 1]);
            Assert.AreEqual("NorvoEngine.Event::set_type", names[raw + 2]);
            Assert.AreEqual("NorvoEngine.Event::GetTypeForControl", names[raw + 3]);
        }
    }
}
