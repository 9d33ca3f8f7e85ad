using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // The base quad, drawn by the graphic base itself.
    public class PlainGraphic : Graphic
    {
    }

    // A mask-aware graphic with the base quad.
    public class PlainMaskedGraphic : MaskAwareGraphic
    {
    }

    // Counts its graphic's uploads and keeps the vertices of the last one.
    public class CountingEffect : MonoBehaviour, IVertexEffect
    {
        public int uploads;
        public readonly List<UIVertex> last = new List<UIVertex>();

        public void ModifyVertices(List<UIVertex> vertexList)
        {
            ++uploads;
            last.Clear();
            last.AddRange(vertexList);
        }
    }

    // A canvas over the screen and graphics on it; every test starts with the rebuild queues empty.
    public class GraphicFixture : SceneFixture
    {
        protected const float kTolerance = 1e-4f;

        protected Canvas MakeCanvas(string name = "Canvas")
        {
            GameObject root = Make(name);
            root.AddComponent<RectTransform>();
            Canvas canvas = root.AddComponent<Canvas>();
            canvas.renderMode = CanvasRenderMode.Overlay;
            return canvas;
        }

        // A graphic of the given size, centred on its parent (pivot and anchors in the middle).
        protected T MakeGraphic<T>(string name, Transform parent, float width, float height) where T : Graphic
        {
            GameObject gameObject = Make(name, parent);
            RectTransform rect = gameObject.AddComponent<RectTransform>();
            rect.sizeDelta = new Vector2(width, height);
            gameObject.AddComponent<CanvasRenderer>();
            return gameObject.AddComponent<T>();
        }

        [SetUp]
        public void EmptyTheQueues() { Canvas.ForceUpdateCanvases(); }
    }
}
