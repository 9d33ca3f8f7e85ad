using System.Collections.Generic;

namespace TimelineAnimation
{
    public class CompComposition
    {
        public List<CompLayer> layers = new List<CompLayer>();
        public int id;
        public float width;
        public float height;
        public float duration;
        public int frameCount;
        // Always the document's frame duration.
        public float frameDuration;

        public void AddLayer(CompLayer layer) { layers.Add(layer); }

        // Layers are numbered from 1; null for a number outside the list.
        public CompLayer GetLayer(int number)
        {
            if (number < 1 || number > layers.Count)
                return null;
            return layers[number - 1];
        }
    }
}
