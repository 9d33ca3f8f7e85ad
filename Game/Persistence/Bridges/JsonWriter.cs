using System;
using System.Collections;
using System.Globalization;
using System.Text;

namespace Persistence.Bridges
{
    // One-shot writer over a string builder; see JsonCodec.Serialize. Writes no white space.
    sealed class JsonWriter
    {
        readonly StringBuilder builder;
        int depth;

        public JsonWriter(StringBuilder builder)
        {
            this.builder = builder;
        }

        public void WriteValue(object value)
        {
            if (value == null)
            {
                builder.Append("null");
            }
            else if (value is string)
            {
                WriteString((string)value);
            }
            else if (value is bool)
            {
                builder.Append((bool)value ? "true" : "false");
            }
            else if (value is IList)
            {
                Nested(value, false);
            }
            else if (value is IDictionary)
            {
                Nested(value, true);
            }
            else if (value is char)
            {
                WriteString(new string((char)value, 1));
            }
            else
            {
                WriteOther(value);
            }
        }

        // A tree that refers to itself would never end; past the depth the reader accepts it writes null.
        void Nested(object value, bool isDictionary)
        {
            if (depth >= JsonCodec.MaxDepth)
            {
                builder.Append("null");
                return;
            }
            depth++;
            if (isDictionary)
                WriteDictionary((IDictionary)value);
            else
                WriteList((IList)value);
            depth--;
        }

        void WriteList(IList list)
        {
            builder.Append('[');
            bool first = true;
            foreach (object element in list)
            {
                if (!first)
                    builder.Append(',');
                WriteValue(element);
                first = false;
            }
            builder.Append(']');
        }

        void WriteDictionary(IDictionary dictionary)
        {
            builder.Append('{');
            bool first = true;
            foreach (object key in dictionary.Keys)
            {
                if (!first)
                    builder.Append(',');
                WriteString(key.ToString());
                builder.Append(':');
                WriteValue(dictionary[key]);
                first = false;
            }
            builder.Append('}');
        }

        void WriteOther(object value)
        {
            CultureInfo invariant = CultureInfo.InvariantCulture;
            if (value is float)
            {
                builder.Append(((float)value).ToString("R", invariant));
            }
            else if (value is int || value is uint || value is long || value is sbyte || value is byte ||
                     value is short || value is ushort || value is ulong)
            {
                builder.Append(Convert.ToString(value, invariant));
            }
            else if (value is double || value is decimal)
            {
                builder.Append(Convert.ToDouble(value, invariant).ToString("R", invariant));
            }
            else
            {
                WriteString(value.ToString());
            }
        }

        void WriteString(string text)
        {
            builder.Append('"');
            foreach (char c in text)
            {
                switch (c)
                {
                case '"':
                    builder.Append("\\\"");
                    break;
                case '\\':
                    builder.Append("\\\\");
                    break;
                case '\b':
                    builder.Append("\\b");
                    break;
                case '\f':
                    builder.Append("\\f");
                    break;
                case '\n':
                    builder.Append("\\n");
                    break;
                case '\r':
                    builder.Append("\\r");
                    break;
                case '\t':
                    builder.Append("\\t");
                    break;
                default:
                    if (c < 32 || c > 126)
                        builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                    else
                        builder.Append(c);
                    break;
                }
            }
            builder.Append('"');
        }
    }
}
