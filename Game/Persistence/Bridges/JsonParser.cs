using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace Persistence.Bridges
{
    // One-shot reader over a string reader; see JsonCodec.Deserialize.
    sealed class JsonParser
    {
        const string WordBreaks = "{}[],:\"";

        readonly StringReader reader;
        int depth;

        public JsonParser(string json)
        {
            reader = new StringReader(json);
        }

        public object ParseValue()
        {
            return ParseByToken(NextToken);
        }

        object ParseByToken(JsonToken token)
        {
            switch (token)
            {
            case JsonToken.String:
                return ParseString();
            case JsonToken.Number:
                return ParseNumber();
            case JsonToken.ObjectOpen:
                return Nested(true);
            case JsonToken.ArrayOpen:
                return Nested(false);
            case JsonToken.True:
                return true;
            case JsonToken.False:
                return false;
            default:
                return null;
            }
        }

        object Nested(bool isObject)
        {
            reader.Read();
            if (depth >= JsonCodec.MaxDepth)
            {
                SkipNested();
                return null;
            }
            depth++;
            object result = isObject ? (object)ParseObject() : ParseArray();
            depth--;
            return result;
        }

        Dictionary<string, object> ParseObject()
        {
            var table = new Dictionary<string, object>();
            while (true)
            {
                switch (NextToken)
                {
                case JsonToken.None:
                    return null;
                case JsonToken.Comma:
                    continue;
                case JsonToken.ObjectClose:
                    reader.Read();
                    return table;
                case JsonToken.String:
                    string key = ParseString();
                    if (NextToken != JsonToken.Colon)
                        return null;
                    reader.Read();
                    table[key] = ParseValue();
                    break;
                default:
                    return null;
                }
            }
        }

        List<object> ParseArray()
        {
            var list = new List<object>();
            while (true)
            {
                JsonToken token = NextToken;
                switch (token)
                {
                case JsonToken.None:
                    return null;
                case JsonToken.Comma:
                    continue;
                case JsonToken.ArrayClose:
                    reader.Read();
                    return list;
                case JsonToken.Colon:
                case JsonToken.ObjectClose:
                    // Would read as a null value without being consumed, and be met again forever.
                    return null;
                default:
                    list.Add(ParseByToken(token));
                    break;
                }
            }
        }

        // Past the brackets of a value that is too deep, strings included, to the end of that value.
        void SkipNested()
        {
            int open = 1;
            while (open > 0 && reader.Peek() != -1)
            {
                char c = (char)reader.Read();
                if (c == '"')
                {
                    ParseStringBody();
                }
                else if (c == '{' || c == '[')
                {
                    open++;
                }
                else if (c == '}' || c == ']')
                {
                    open--;
                }
            }
        }

        string ParseString()
        {
            reader.Read(); // the opening quote
            return ParseStringBody();
        }

        string ParseStringBody()
        {
            var builder = new StringBuilder();
            while (reader.Peek() != -1)
            {
                char c = (char)reader.Read();
                if (c == '"')
                    break;
                if (c != '\\')
                {
                    builder.Append(c);
                    continue;
                }
                if (reader.Peek() == -1)
                    break;
                c = (char)reader.Read();
                switch (c)
                {
                case 'b':
                    builder.Append('\b');
                    break;
                case 'f':
                    builder.Append('\f');
                    break;
                case 'n':
                    builder.Append('\n');
                    break;
                case 'r':
                    builder.Append('\r');
                    break;
                case 't':
                    builder.Append('\t');
                    break;
                case 'u':
                    builder.Append(ReadCodeUnit());
                    break;
                default:
                    builder.Append(c);
                    break;
                }
            }
            return builder.ToString();
        }

        // Four hexadecimal digits; a short or bad escape reads as what could be taken (missing digits as 0).
        char ReadCodeUnit()
        {
            int code = 0;
            for (int i = 0; i < 4; i++)
            {
                int digit = reader.Peek() == -1 ? -1 : HexValue((char)reader.Peek());
                if (digit < 0)
                    break;
                reader.Read();
                code = code * 16 + digit;
            }
            return (char)code;
        }

        static int HexValue(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        // Words with a full stop or an exponent are doubles, in the invariant culture; others 64-bit integers.
        object ParseNumber()
        {
            string word = NextWord();
            if (word.IndexOfAny(new[] { '.', 'e', 'E' }) >= 0)
            {
                double real;
                double.TryParse(word, NumberStyles.Float, CultureInfo.InvariantCulture, out real);
                return real;
            }
            long integer;
            long.TryParse(word, NumberStyles.Integer, CultureInfo.InvariantCulture, out integer);
            return integer;
        }

        string NextWord()
        {
            var builder = new StringBuilder();
            while (reader.Peek() != -1 && !IsWordBreak((char)reader.Peek()))
                builder.Append((char)reader.Read());
            return builder.ToString();
        }

        static bool IsWordBreak(char c)
        {
            return char.IsWhiteSpace(c) || WordBreaks.IndexOf(c) >= 0;
        }

        void SkipWhiteSpace()
        {
            while (reader.Peek() != -1 && char.IsWhiteSpace((char)reader.Peek()))
                reader.Read();
        }

        // The next token; punctuation other than a comma is left for the caller to consume.
        JsonToken NextToken
        {
            get
            {
                SkipWhiteSpace();
                if (reader.Peek() == -1)
                    return JsonToken.None;
                char c = (char)reader.Peek();
                switch (c)
                {
                case '{':
                    return JsonToken.ObjectOpen;
                case '}':
                    return JsonToken.ObjectClose;
                case '[':
                    return JsonToken.ArrayOpen;
                case ']':
                    return JsonToken.ArrayClose;
                case ',':
                    reader.Read();
                    return JsonToken.Comma;
                case '"':
                    return JsonToken.String;
                case ':':
                    return JsonToken.Colon;
                case '-':
                    return JsonToken.Number;
                }
                if (c >= '0' && c <= '9')
                    return JsonToken.Number;
                switch (NextWord())
                {
                case "true":
                    return JsonToken.True;
                case "false":
                    return JsonToken.False;
                case "null":
                    return JsonToken.Null;
                }
                return JsonToken.None;
            }
        }
    }
}
