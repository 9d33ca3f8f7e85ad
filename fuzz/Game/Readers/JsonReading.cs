using System;
using System.Collections;
using System.Text;
using Persistence.Bridges;

namespace NorvoFuzz
{
    // Plug-in payloads as the bridges meet them: any text reads to a tree or to null, in time linear in
    // its length (the fuzzer's time-out catches a reader that does not end), and a tree that read writes a
    // text that reads to a tree writing the same text.
    public static class JsonReading
    {
        // The shape of what read (kinds of values to a small depth), for the host's outcome counters.
        public static string Read(IntPtr data, int size)
        {
            object tree = JsonCodec.Deserialize(FuzzInput.Text(data, size));
            if (tree == null)
                return "null";
            string written = JsonCodec.Serialize(tree);
            object again = JsonCodec.Deserialize(written);
            FuzzInput.Require(again != null, "a written tree reads: " + written);
            FuzzInput.Require(JsonCodec.Serialize(again) == written, "a written tree writes the same text: " + written);
            var shape = new StringBuilder();
            Shape(tree, "", shape);
            return shape.ToString();
        }

        static void Shape(object value, string path, StringBuilder shape)
        {
            shape.AppendLine(path + (value == null ? "null" : value.GetType().Name));
            if (path.Length >= 4)
                return;
            var list = value as IList;
            if (list != null)
            {
                shape.AppendLine(FuzzInput.Magnitude(path + "items", list.Count));
                foreach (object item in list)
                    Shape(item, path + "[", shape);
            }
            var map = value as IDictionary;
            if (map != null)
            {
                shape.AppendLine(FuzzInput.Magnitude(path + "members", map.Count));
                foreach (object item in map.Values)
                    Shape(item, path + "{", shape);
            }
            var text = value as string;
            if (text != null)
                shape.AppendLine(FuzzInput.Magnitude(path + "characters", text.Length));
        }

        public static void WriteSeeds(string directory)
        {
            string[] seeds = {
                "{\"name\":\"Ada\",\"coins\":12,\"rate\":-1.5e3,\"on\":true,\"off\":false,\"none\":null}",
                "[1,[2,[3,{}]],\"a\\\"b\\\\c\\u00e9\\n\"]",
                "{\"placements\":[{\"id\":\"banner\",\"shown\":0.25}],\"error\":{\"code\":-7,\"text\":\"\"}}",
                "\"text\"",
                "  [ ]  ",
            };
            for (int index = 0; index < seeds.Length; ++index)
                FuzzInput.WriteSeed(directory, "json" + index, seeds[index]);
        }
    }
}
