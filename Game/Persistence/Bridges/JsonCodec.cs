using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace Persistence.Bridges
{
    // JSON text to plain trees (Dictionary<string, object>, List<object>, string, long, double, bool, null)
    // and back, for the payloads of the plug-in bridges. Malformed input reads as null, never throws.
    public static class JsonCodec
    {
        // Deeper values read as null, so a hostile payload cannot exhaust the stack.
        public const int MaxDepth = 64;

        public static object Deserialize(string json)
        {
            if (json == null)
                return null;
            return new JsonParser(json).ParseValue();
        }

        public static string Serialize(object value)
        {
            var builder = new StringBuilder();
            new JsonWriter(builder).WriteValue(value);
            return builder.ToString();
        }
    }
}
