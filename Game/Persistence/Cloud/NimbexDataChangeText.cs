using System;

namespace Persistence.Cloud
{
    // Reads a "KeyValueStoreDidChangeExternally" text: "reason.count", then five numbers per key (key
    // length, old type, old text length, new type, new text length), then, after one more ".", the keys
    // and value texts back to back. The texts are found by their lengths, so they may hold dots.
    static class NimbexDataChangeText
    {
        const int NumbersPerKey = 5;

        public static NimbexDataExternalChange Parse(string message)
        {
            string[] parts = NimbexMessageText.Split(message, '.', 2);
            NimbexDataExternalChange change;
            change.reason = NimbexMessageText.Integer(parts[0]);
            int count = NimbexMessageText.Integer(parts[1]);
            if (count < 0 || parts.Length < 2 + NumbersPerKey * count)
                throw new FormatException("it holds fewer numbers than its count of " + count + " keys needs");
            int position = parts[0].Length + parts[1].Length + 2;
            int[] numbers = new int[NumbersPerKey * count];
            for (int i = 0; i < numbers.Length; ++i)
            {
                numbers[i] = NimbexMessageText.Integer(parts[2 + i]);
                position += parts[2 + i].Length + 1;
            }
            change.changes = new NimbexDataKeyChange[count];
            for (int i = 0; i < count; ++i)
            {
                int at = NumbersPerKey * i;
                NimbexDataKeyChange key;
                key.key = message.Substring(position, numbers[at]);
                position += numbers[at];
                key.oldValueType = numbers[at + 1];
                key.oldValue = Value(message, ref position, key.oldValueType, numbers[at + 2]);
                key.newValueType = numbers[at + 3];
                key.newValue = Value(message, ref position, key.newValueType, numbers[at + 4]);
                change.changes[i] = key;
            }
            return change;
        }

        static object Value(string message, ref int position, int type, int length)
        {
            if (type == 0)
                return null;
            string text = message.Substring(position, length);
            position += length;
            switch (type)
            {
            case 1:
                return NimbexMessageText.Integer(text);
            case 2:
                return NimbexMessageText.Real(text);
            case 3:
                return text;
            default:
                return null;
            }
        }
    }
}
