using System;
using NorvoTests;
using TimelineAnimation;

namespace NorvoFuzz
{
    // Timeline assets as composite animations load them: any text reads to a document or is refused
    // with the reader's own exception, never another.
    public static class TimelineReading
    {
        // The refusal or what the document holds, for the host's outcome counters.
        public static string Read(IntPtr data, int size)
        {
            try
            {
                CompTimelineDocument document = CompTimelineReader.LoadDocument(FuzzInput.Text(data, size));
                return FuzzInput.Magnitude("frames", document.frameCount) + "\n" +
                       FuzzInput.Magnitude("layers", document.mainComposition.layers.Count);
            }
            catch (CompTimelineException refusal)
            {
                return FuzzInput.Outcome(refusal.Message);
            }
        }

        public static void WriteSeeds(string directory)
        {
            string nested = TimelineText.Composition(2, 4, 10, 10, TimelineText.Footage(1, "inner", TimelineText.Moving(2)));
            string main = TimelineText.Footage(1, "body", TimelineText.Moving(3)) +
                          TimelineText.Group(2, "group", 2, TimelineText.Keyframe(0), "1", 1) +
                          TimelineText.Footage(3, "added", TimelineText.Keyframe(0, 1, 2, 50, 90, 40, 3, 4), "none", 0, 5,
                                               "glow.png", "Add");
            FuzzInput.WriteSeed(directory, "timeline", TimelineText.Document(1f / 30, 4, main, nested));
            FuzzInput.WriteSeed(directory, "still", TimelineText.Document(0.5f, 1, TimelineText.Footage(1, "one", "")));
        }
    }
}
