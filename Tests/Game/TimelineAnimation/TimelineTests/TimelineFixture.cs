using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // A footage layer that only records the frames it is told to show.
    public class RecordingLayer : TimelineLayer
    {
        public readonly List<string> calls = new List<string>();

        public static RecordingLayer Make()
        {
            var layer = new GameObject("Recording Layer").AddComponent<RecordingLayer>();
            layer.content = new GameObject("Content").transform;
            layer.content.SetParent(layer.transform, false);
            layer.CreatePivot();
            return layer;
        }

        public override void SetColor(Color color) { calls.Add("color"); }
        public override void Show() { }
        public override void Hide() { }
        public override void ApplyFrame(int frame) { calls.Add("full " + frame); }
        public override void ApplyFrameChanges(int frame) { calls.Add("changes " + frame); }
        public override void RestoreContent() { }
    }

    public class RecordingAnimation : CompositeAnimation
    {
        protected override TimelineLayer CreateFootageLayer() { return RecordingLayer.Make(); }
    }

    // Timeline animations built from XML text, and their frames stepped at fixed deltas.
    public class TimelineFixture : SceneFixture
    {
        // The engine's first frame starts its clock and reports no delta; later frames report theirs exactly.
        [SetUp]
        public void SettleClock() { Frames.Run(1, 0.01f); }

        protected static TextAsset LoadText(string text)
        {
            byte[] bytes = Bundles.Make(new[] { "assets/timeline.xml" }, new[] { text });
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(bytes);
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }

        // Woken with its timeline; nothing plays until the test says so.
        protected T MakeAnimation<T>(string text, string name = "Animation", Transform parent = null)
            where T : CompositeAnimation
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            var animation = holder.AddComponent<T>();
            animation.timelineAsset = LoadText(text);
            animation.playOnStart = false;
            holder.SetActive(true);
            return animation;
        }

        protected static List<string> Calls(CompositeAnimation animation, int layer = 0)
        {
            return ((RecordingLayer)animation.LayerObjects[layer]).calls;
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, string what, float tolerance = 1e-4f)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }
    }
}
