using System;
using System.Collections.Generic;
using System.Globalization;
using NorvoEngine;

namespace SpriteToolkit
{
    // The parsed form of an atlas description text: the texture size of its header and, per entry, a
    // name, region, trimmed rectangle, anchor (centre of the untrimmed frame, whole pixels) and rotated
    // flag. Parse logs the first bad line and answers null.
    public class sp2dAtlasText
    {
        public int width;
        public int height;
        public readonly List<string> names = new List<string>();
        public readonly List<Rect> regions = new List<Rect>();
        public readonly List<Rect> trimmedRects = new List<Rect>();
        public readonly List<Vector2> anchors = new List<Vector2>();
        public readonly List<bool> rotated = new List<bool>();

        class BadLine : Exception
        {
            public BadLine(string message) : base(message) { }
        }

        public static sp2dAtlasText Parse(string text)
        {
            var atlas = new sp2dAtlasText();
            int lineNumber = 0;
            try
            {
                if (text == null)
                    throw new BadLine("no text");
                bool inHeader = true;
                string name = "";
                bool trimmed = false, turned = false;
                Rect region = new Rect(), trimmedRect = new Rect();
                foreach (string line in text.Split('\n'))
                {
                    ++lineNumber;
                    string content = line.TrimEnd('\r');
                    if (content.Length == 0)
                        continue;
                    char key = content[0];
                    if (inHeader)
                    {
                        if (key == 'w')
                            atlas.width = Integer(Value(content));
                        else if (key == 'h')
                            atlas.height = Integer(Value(content));
                        else if (key == '~')
                            inHeader = false;
                        continue;
                    }
                    switch (key)
                    {
                    case 'n': name = Value(content); break;
                    case 'r': turned = Integer(Value(content)) == 1; break;
                    case 's': region = Rectangle(content); break;
                    case 'o':
                        trimmedRect = Rectangle(content);
                        trimmed = true;
                        break;
                    case '~':
                        Rect frame = trimmed ? trimmedRect
                                     : turned ? new Rect(0, 0, region.height, region.width)
                                              : new Rect(0, 0, region.width, region.height);
                        atlas.names.Add(name);
                        atlas.rotated.Add(turned);
                        atlas.regions.Add(region);
                        atlas.trimmedRects.Add(frame);
                        atlas.anchors.Add(new Vector2((int)(frame.width / 2f), (int)(frame.height / 2f)));
                        // The region carries over: an entry without "s" repeats the previous one.
                        name = "";
                        trimmed = turned = false;
                        break;
                    }
                }
            }
            catch (BadLine bad)
            {
                Debug.LogError("Atlas text line " + lineNumber + ": " + bad.Message + "; no collection made");
                return null;
            }
            return atlas;
        }

        static string Value(string line)
        {
            if (line.Length < 2)
                throw new BadLine("'" + line + "' has no value");
            return line.Length > 2 ? line.Substring(2) : "";
        }

        static int Integer(string word)
        {
            int value;
            if (!int.TryParse(word, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                throw new BadLine("'" + word + "' is not a whole number");
            return value;
        }

        // Fields 1 to 4 of the line split at every white-space character.
        static Rect Rectangle(string line)
        {
            string[] fields = line.Split(new char[] { ' ', '\t', '\v', '\f' });
            if (fields.Length < 5)
                throw new BadLine("'" + line + "' needs four numbers");
            return new Rect(Integer(fields[1]), Integer(fields[2]), Integer(fields[3]), Integer(fields[4]));
        }
    }
}
