using System;
using System.IO;
using System.Text.RegularExpressions;
using System.Runtime.InteropServices;
using System.Text;

namespace NorvoFuzz
{
    // What the readers' harnesses share: the input as bytes or as text, and the seed files.
    static class FuzzInput
    {
        public static byte[] Bytes(IntPtr data, int size)
        {
            var bytes = new byte[size];
            if (size > 0)
                Marshal.Copy(data, bytes, 0, size);
            return bytes;
        }

        // Invalid UTF-8 decodes to replacement characters, as the game's text assets do.
        public static string Text(IntPtr data, int size) { return Encoding.UTF8.GetString(Bytes(data, size)); }

        // An outcome as the host counts it, one feature a line: numbers and quoted texts taken out, so that
        // a new kind of refusal counts as new and another count in the same refusal does not.
        public static string Outcome(string text)
        {
            if (text == null)
                return "";
            text = Regex.Replace(text, "'[^']*'|\"[^\"]*\"", "?");
            return Regex.Replace(text, "[0-9]+", "#");
        }

        // A count as its power of two, so that outcomes tell small from large without a feature per value.
        public static string Magnitude(string what, long count)
        {
            int bits = 0;
            for (; count > 0; count >>= 1)
                ++bits;
            return what + " ~2^" + bits;
        }

        public static void WriteSeed(string directory, string name, byte[] bytes)
        {
            File.WriteAllBytes(Path.Combine(directory, name), bytes);
        }

        public static void WriteSeed(string directory, string name, string text)
        {
            WriteSeed(directory, name, Encoding.UTF8.GetBytes(text));
        }

        // A broken promise of a reader: the harness's host turns the exception into an abort.
        public static void Require(bool condition, string what)
        {
            if (!condition)
                throw new InvalidOperationException("check failed: " + what);
        }
    }
}
