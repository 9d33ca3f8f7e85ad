// Percent (URL) and quoted-printable encoding of bytes and strings, for web request bodies and the
// header values of multipart forms. Decoding never fails: a bad escape decodes to '?', a truncated
// one passes through.
using System;
using System.IO;
using System.Text;

namespace NorvoEngine
{
    public sealed class WebTextCodec
    {
        static byte[] ucHexChars = WWW.DefaultEncoding.GetBytes("0123456789ABCDEF");
        static byte[] lcHexChars = WWW.DefaultEncoding.GetBytes("0123456789abcdef");
        static byte urlEscapeChar = (byte)'%';
        static byte urlSpace = (byte)'+';
        static byte[] urlForbidden = WWW.DefaultEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$");
        static byte qpEscapeChar = (byte)'=';
        static byte qpSpace = (byte)'_';
        static byte[] qpForbidden = WWW.DefaultEncoding.GetBytes("&;=?\"'%+_\\");

        static byte Hex2Byte(byte[] b, int offset)
        {
            byte result = 0;
            for (int i = offset; i < offset + 2; ++i)
            {
                result *= 16;
                int d = b[i];
                if (d >= 48 && d <= 57)
                    d -= 48;
                else if (d >= 65 && d <= 70)
                    d -= 55;
                else if (d >= 97 && d <= 102)
                    d -= 87;
                else
                    return 63;
                result += (byte)d;
            }
            return result;
        }

        static byte[] Byte2Hex(byte b, byte[] hexChars)
        {
            return new byte[] {hexChars[b >> 4], hexChars[b & 15]};
        }

        public static string URLEncode(string toEncode) { return URLEncode(toEncode, Encoding.UTF8); }

        public static string URLEncode(string toEncode, Encoding e)
        {
            byte[] encoded = Encode(e.GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false);
            return WWW.DefaultEncoding.GetString(encoded, 0, encoded.Length);
        }

        public static byte[] URLEncode(byte[] toEncode) { return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false); }

        public static string QPEncode(string toEncode) { return QPEncode(toEncode, Encoding.UTF8); }

        public static string QPEncode(string toEncode, Encoding e)
        {
            byte[] encoded = Encode(e.GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true);
            return WWW.DefaultEncoding.GetString(encoded, 0, encoded.Length);
        }

        public static byte[] QPEncode(byte[] toEncode) { return Encode(toEncode, qpEscapeChar, qpSpace, qpForbidden, true); }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
        {
            using (var stream = new MemoryStream(input.Length * 2))
            {
                foreach (byte b in input)
                {
                    if (b == 32)
                        stream.WriteByte(space);
                    else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
                    {
                        stream.WriteByte(escapeChar);
                        stream.Write(Byte2Hex(b, uppercase ? ucHexChars : lcHexChars), 0, 2);
                    }
                    else
                        stream.WriteByte(b);
                }
                return stream.ToArray();
            }
        }

        static bool ByteArrayContains(byte[] array, byte b) { return Array.IndexOf(array, b) != -1; }

        public static string URLDecode(string toEncode) { return URLDecode(toEncode, Encoding.UTF8); }

        public static string URLDecode(string toEncode, Encoding e)
        {
            byte[] decoded = Decode(WWW.DefaultEncoding.GetBytes(toEncode), urlEscapeChar, urlSpace);
            return e.GetString(decoded, 0, decoded.Length);
        }

        public static byte[] URLDecode(byte[] toEncode) { return Decode(toEncode, urlEscapeChar, urlSpace); }

        public static string QPDecode(string toEncode) { return QPDecode(toEncode, Encoding.UTF8); }

        public static string QPDecode(string toEncode, Encoding e)
        {
            byte[] decoded = Decode(WWW.DefaultEncoding.GetBytes(toEncode), qpEscapeChar, qpSpace);
            return e.GetString(decoded, 0, decoded.Length);
        }

        public static byte[] QPDecode(byte[] toEncode) { return Decode(toEncode, qpEscapeChar, qpSpace); }

        public static byte[] Decode(byte[] input, byte escapeChar, byte space)
        {
            using (var stream = new MemoryStream(input.Length))
            {
                for (int i = 0; i < input.Length; ++i)
                {
                    if (input[i] == space)
                        stream.WriteByte(32);
                    else if (input[i] == escapeChar && i + 2 < input.Length)
                    {
                        stream.WriteByte(Hex2Byte(input, i + 1));
                        i += 2;
                    }
                    else
                        stream.WriteByte(input[i]);
                }
                return stream.ToArray();
            }
        }

        public static bool SevenBitClean(string s) { return SevenBitClean(s, Encoding.UTF8); }

        public static bool SevenBitClean(string s, Encoding e) { return SevenBitClean(e.GetBytes(s)); }

        public static bool SevenBitClean(byte[] input)
        {
            foreach (byte b in input)
                if (b < 32 || b > 126)
                    return false;
            return true;
        }
    }
}
