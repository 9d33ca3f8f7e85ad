using System.Collections.Generic;

namespace TimelineAnimation
{
    // The result of one load; read once per rebuild and dropped afterwards.
    public class CompTimelineDocument
    {
        public CompComposition mainComposition;
        // Nested compositions, which composition layers name by id; the main one is not among them.
        public List<CompComposition> compositions = new List<CompComposition>();
        public float duration;
        public int frameCount;
        public float frameDuration;

        public void AddComposition(CompComposition composition) { compositions.Add(composition); }

        public CompComposition GetComposition(int id)
        {
            foreach (CompComposition composition in compositions)
                if (composition.id == id)
                    return composition;
            return null;
        }
    }
}
