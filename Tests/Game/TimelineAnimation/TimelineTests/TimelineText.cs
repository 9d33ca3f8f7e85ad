using System.Globalization;
using System.Text;

namespace NorvoTests
{
    // Timeline XML for tests, one piece at a time.
    static class TimelineText
    {
        static string N(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }

        public static string Keyframe(int frame, float x = 0, float y = 0, float scale = 100, float rotation = 0,
                                      float opacity = 100, float anchorX = 0, float anchorY = 0)
        {
            return "<keyframe frame=\"" + frame + "\"><source>" + Vector("anchorPoint", anchorX, anchorY, 0) +
                   Vector("position", x, y, 0) + Vector("scale", scale, scale, 100) + Value("rotation", rotation) +
                   Value("opacity", opacity) + "</source></keyframe>";
        }

        public static string Vector(string name, float x, float y, float z)
        {
            return "<property name=\"" + name + "\" x=\"" + N(x) + "\" y=\"" + N(y) + "\" z=\"" + N(z) + "\"/>";
        }

        public static string Value(string name, float value)
        {
            return "<property name=\"" + name + "\" value=\"" + N(value) + "\"/>";
        }

        // Keyframes at x = 0, 10, 20...: every frame changes the position only.
        public static string Moving(int count)
        {
            var keyframes = new StringBuilder();
            for (int i = 0; i < count; ++i)
                keyframes.Append(Keyframe(i, 10 * i));
            return keyframes.ToString();
        }

        public static string Footage(int index, string name, string keyframes, string parent = "none", float inPoint = 0,
                                     float outPoint = 100, string source = "red.png", string blend = "Normal")
        {
            return "<layer type=\"footage\" source=\"" + source + "\" index=\"" + index + "\" parent=\"" + parent +
                   "\" width=\"64\" height=\"32\" name=\"" + name + "\" blend=\"" + blend + "\" inPoint=\"" + N(inPoint) +
                   "\" outPoint=\"" + N(outPoint) + "\">" + keyframes + "</layer>";
        }

        public static string Group(int index, string name, int id, string keyframes, string parent = "none",
                                   float inPoint = 0)
        {
            return "<layer type=\"composition\" id=\"" + id + "\" index=\"" + index + "\" parent=\"" + parent +
                   "\" width=\"10\" height=\"10\" name=\"" + name + "\" blend=\"Normal\" inPoint=\"" + N(inPoint) +
                   "\" outPoint=\"100\">" + keyframes + "</layer>";
        }

        public static string Composition(int id, int frameCount, float width, float height, string layers)
        {
            return "<composition id=\"" + id + "\" width=\"" + N(width) + "\" height=\"" + N(height) +
                   "\"><settings duration=\"1\" frameCount=\"" + frameCount + "\"/>" + layers + "</composition>";
        }

        public static string Document(float frameDuration, int frameCount, string mainLayers, string nested = "",
                                      float width = 256, float height = 128)
        {
            return "<timeline><settings frameDuration=\"" + N(frameDuration) + "\" frameCount=\"" + frameCount +
                   "\" duration=\"" + N(frameDuration * frameCount) + "\"/>" +
                   Composition(1, frameCount, width, height, mainLayers) + "<compositions>" + nested +
                   "</compositions></timeline>";
        }
    }
}
