// Turns a key description (modifier prefixes "#" Shift, "^" Control, "&" Alt, "%" Command, then a key
// name) into a key-down event; the text editor builds its key map from the same names.
using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    static class KeyboardEventParser
    {
        enum ModifierChange
        {
            Unchanged,
            AddFunctionKey,
            RemoveFunctionKey,
        }

        struct Entry
        {
            public readonly string name;
            public readonly KeyCode keyCode;
            public readonly char character;
            public readonly ModifierChange change;

            public Entry(string name, KeyCode keyCode, char character, ModifierChange change)
            {
                this.name = name;
                this.keyCode = keyCode;
                this.character = character;
                this.change = change;
            }
        }

        const ModifierChange U = ModifierChange.Unchanged;
        const ModifierChange F = ModifierChange.AddFunctionKey;
        const ModifierChange R = ModifierChange.RemoveFunctionKey;

        static readonly Entry[] kEntries = {
            new Entry("[0]", KeyCode.Keypad0, '0', U), new Entry("[1]", KeyCode.Keypad1, '1', U),
            new Entry("[2]", KeyCode.Keypad2, '2', U), new Entry("[3]", KeyCode.Keypad3, '3', U),
            new Entry("[4]", KeyCode.Keypad4, '4', U), new Entry("[5]", KeyCode.Keypad5, '5', U),
            new Entry("[6]", KeyCode.Keypad6, '6', U), new Entry("[7]", KeyCode.Keypad7, '7', U),
            new Entry("[8]", KeyCode.Keypad8, '8', U), new Entry("[9]", KeyCode.Keypad9, '9', U),
            new Entry("[.]", KeyCode.KeypadPeriod, '.', U), new Entry("[/]", KeyCode.KeypadDivide, '/', U),
            new Entry("[-]", KeyCode.KeypadMinus, '-', U), new Entry("[+]", KeyCode.KeypadPlus, '+', U),
            new Entry("[=]", KeyCode.KeypadEquals, '=', U), new Entry("equals", KeyCode.KeypadEquals, '=', U),
            new Entry("[enter]", KeyCode.KeypadEnter, '\n', U),
            new Entry("up", KeyCode.UpArrow, '\0', F), new Entry("down", KeyCode.DownArrow, '\0', F),
            new Entry("left", KeyCode.LeftArrow, '\0', F), new Entry("right", KeyCode.RightArrow, '\0', F),
            new Entry("insert", KeyCode.Insert, '\0', F), new Entry("home", KeyCode.Home, '\0', F),
            new Entry("end", KeyCode.End, '\0', F),
            new Entry("pgdown", KeyCode.PageDown, '\0', F), new Entry("page up", KeyCode.PageUp, '\0', F),
            new Entry("pgup", KeyCode.PageUp, '\0', F), new Entry("page down", KeyCode.PageDown, '\0', F),
            new Entry("backspace", KeyCode.Backspace, '\0', F), new Entry("delete", KeyCode.Delete, '\0', F),
            new Entry("tab", KeyCode.Tab, '\0', U),
            new Entry("f1", KeyCode.F1, '\0', F), new Entry("f2", KeyCode.F2, '\0', F),
            new Entry("f3", KeyCode.F3, '\0', F), new Entry("f4", KeyCode.F4, '\0', F),
            new Entry("f5", KeyCode.F5, '\0', F), new Entry("f6", KeyCode.F6, '\0', F),
            new Entry("f7", KeyCode.F7, '\0', F), new Entry("f8", KeyCode.F8, '\0', F),
            new Entry("f9", KeyCode.F9, '\0', F), new Entry("f10", KeyCode.F10, '\0', F),
            new Entry("f11", KeyCode.F11, '\0', F), new Entry("f12", KeyCode.F12, '\0', F),
            new Entry("f13", KeyCode.F13, '\0', F), new Entry("f14", KeyCode.F14, '\0', F),
            new Entry("f15", KeyCode.F15, '\0', F),
            new Entry("escape", KeyCode.Escape, '\0', U),
            new Entry("return", KeyCode.Return, '\n', R),
            new Entry("space", KeyCode.Space, ' ', R),
        };

        // Built on first use and kept for the process; main thread only.
        static Dictionary<string, int> s_Names;

        internal static Event Parse(string key)
        {
            Event evt = new Event();
            evt.type = EventType.KeyDown;
            if (string.IsNullOrEmpty(key))
                return evt;

            int start = 0;
            EventModifiers modifiers = EventModifiers.None;
            for (; start < key.Length; ++start)
            {
                EventModifiers prefix = PrefixModifier(key[start]);
                if (prefix == EventModifiers.None)
                    break;
                modifiers |= prefix;
            }
            evt.modifiers = modifiers;

            string name = key.Substring(start).ToLowerInvariant();
            int index;
            if (Names().TryGetValue(name, out index))
            {
                Apply(evt, kEntries[index]);
                return evt;
            }
            if (name.Length == 1)
            {
                evt.character = name[0];
                evt.keyCode = (KeyCode)name[0];
                if (evt.modifiers != EventModifiers.None)
                    evt.character = '\0';
                return evt;
            }
            try
            {
                evt.keyCode = (KeyCode)Enum.Parse(typeof(KeyCode), name, true);
            }
            catch (ArgumentException)
            {
                Debug.LogError(StringFormatHelper.Format("Unable to find key name that matches '{0}'", new object[] { name }));
            }
            return evt;
        }

        static EventModifiers PrefixModifier(char c)
        {
            switch (c)
            {
                case '#': return EventModifiers.Shift;
                case '^': return EventModifiers.Control;
                case '&': return EventModifiers.Alt;
                case '%': return EventModifiers.Command;
                default: return EventModifiers.None;
            }
        }

        static void Apply(Event evt, Entry entry)
        {
            if (entry.character != '\0')
                evt.character = entry.character;
            evt.keyCode = entry.keyCode;
            if (entry.change == ModifierChange.AddFunctionKey)
                evt.modifiers |= EventModifiers.FunctionKey;
            else if (entry.change == ModifierChange.RemoveFunctionKey)
                evt.modifiers &= ~EventModifiers.FunctionKey;
        }

        static Dictionary<string, int> Names()
        {
            if (s_Names == null)
            {
                Dictionary<string, int> names = new Dictionary<string, int>();
                for (int i = 0; i < kEntries.Length; ++i)
                    names.Add(kEntries[i].name, i);
                s_Names = names;
            }
            return s_Names;
        }
    }
}
