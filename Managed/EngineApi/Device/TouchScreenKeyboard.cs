// The on-screen keyboard: opening one shows the device's keyboard, and scripts poll its text and its
// done and cancelled states every frame. There is one keyboard on screen, so every keyboard object
// reads the same text and states; each object only remembers how it was opened.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

// The UI system's text field compares its text with the keyboard's through the engine (TextStartsWith).
[assembly: InternalsVisibleTo("NorvoEngine.UI")]

namespace NorvoEngine
{
    public enum TouchScreenKeyboardType
    {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public uint keyboardType;
        public uint autocorrection;
        public uint multiline;
        public uint secure;
        public uint alert;
    }

    public sealed class TouchScreenKeyboard
    {
        internal IntPtr m_Ptr;

        public TouchScreenKeyboard(string text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, string textPlaceholder)
        {
            TouchScreenKeyboard_InternalConstructorHelperArguments arguments =
                new TouchScreenKeyboard_InternalConstructorHelperArguments();
            arguments.keyboardType = (uint)keyboardType;
            arguments.autocorrection = autocorrection ? 1u : 0u;
            arguments.multiline = multiline ? 1u : 0u;
            arguments.secure = secure ? 1u : 0u;
            arguments.alert = alert ? 1u : 0u;
            TouchScreenKeyboard_InternalConstructorHelper(ref arguments, text, textPlaceholder);
        }

        // Runs on the finalizer thread; the native side only queues the keyboard object.
        ~TouchScreenKeyboard()
        {
            Destroy();
        }

        public static bool isSupported { get { return IsSupportedOn((int)Application.platform); } }

        // The platforms with an on-screen keyboard; this player reports 8.
        internal static bool IsSupportedOn(int platform)
        {
            switch (platform)
            {
            case 8:
            case 11:
            case 21:
            case 22:
            case 23:
                return true;
            default:
                return false;
            }
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure, bool alert, string textPlaceholder)
        {
            return new TouchScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure, bool alert)
        {
            return Open(text, keyboardType, autocorrection, multiline, secure, alert, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline, bool secure)
        {
            return Open(text, keyboardType, autocorrection, multiline, secure, false, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                               bool multiline)
        {
            return Open(text, keyboardType, autocorrection, multiline, false, false, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType, bool autocorrection)
        {
            return Open(text, keyboardType, autocorrection, false, false, false, "");
        }

        public static TouchScreenKeyboard Open(string text, TouchScreenKeyboardType keyboardType)
        {
            return Open(text, keyboardType, true, false, false, false, "");
        }

        public static TouchScreenKeyboard Open(string text)
        {
            return Open(text, TouchScreenKeyboardType.Default, true, false, false, false, "");
        }

        public extern string text
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Hides the input field shown above the keyboard, for every keyboard.
        public static extern bool hideInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Setting true shows the keyboard again with this object's settings and an empty text.
        public extern bool active
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool done { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool wasCanceled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Screen pixels, y from the top; all zero before a keyboard was shown.
        public static extern Rect area { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool visible { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Whether `text` begins with `start`, unit for unit, compared at memory speed: a text field compares the
        // keyboard's text with its own on every change, and a long text read a character at a time would make
        // each edit cost many frames' worth of time.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool TextStartsWith(string text, string start);

        // For the text field that mirrors the keyboard's text: what changed since it last took the text (`removed`
        // characters at `from` replaced by `inserted`), so that an edit costs what it changes and not the length of
        // the text. False when only the whole `text` tells (it was written whole, or is not plain ASCII). Either way
        // the text as it is now counts as taken.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool TakeTextChange(out int from, out int removed, out string inserted);

        // The field's own edit of the text it took. False, writing nothing, when the text changed since it was
        // taken or is not plain ASCII: the field then writes the whole `text`.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool ReplaceTakenText(int from, int removed, string inserted);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Destroy();

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void TouchScreenKeyboard_InternalConstructorHelper(
            ref TouchScreenKeyboard_InternalConstructorHelperArguments arguments, string text, string textPlaceholder);
    }
}
