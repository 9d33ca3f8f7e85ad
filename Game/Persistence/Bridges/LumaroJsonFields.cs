using System.Collections.Generic;
using System.Globalization;

namespace Persistence.Bridges
{
    // Field reads shared by the payload records.
    static class LumaroJsonFields
    {
        // The text of a present, non-null value; null otherwise.
        public static string Text(Dictionary<string, object> table, string key)
        {
            object value;
            if (!table.TryGetValue(key, out value) || value == null)
                return null;
            return System.Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        // The value's text parsed as a 32-bit integer; fallback when absent, null or not a number.
        public static int Int(Dictionary<string, object> table, string key, int fallback)
        {
            string text = Text(table, key);
            int value;
            if (text != null && int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
                return value;
            return fallback;
        }
    }
}
