using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class LayerTests : TimelineFixture
    {
        class RecordingCompositionLayer : CompositionLayer
        {
            protected override TimelineLayer CreateFootageChild() { return RecordingLayer.Make(); }
        }

        static CompKeyframe Keyframe(float rotation = 0, float anchorX = 0, float anchorY = 0, float opacity = 100)
        {
            var keyframe = new CompKeyframe();
            keyframe.scale = Vector3.one;
            keyframe.opacity = opacity;
            keyframe.rotation = rotation;
            keyframe.anchorPoint = new Vector3(anchorX, anchorY, 0);
            keyframe.SetPosition(5, 6, 0);
            keyframe.UpdateVisibility();
            return keyframe;
        }

        static CompLayer Record(int index, int frames, int inFrame = 0, int outFrame = 1000)
        {
            var record = new CompLayer { name = "Record " + index, index = index, inFrame = inFrame, outFrame = outFrame };
            for (int i = 0; i < frames; ++i)
                record.AddKeyframe(Keyframe());
            return record;
        }

        Material material;

        ImageLayer MakeImageLayer(CompLayer record)
        {
            GameObject holder = Make("Image Layer");
            var layer = holder.AddComponent<ImageLayer>();
            GameObject content = Make("Content", holder.transform);
            content.AddComponent<MeshFilter>();
            content.AddComponent("MeshRenderer");
            material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            content.GetComponent<Renderer>().sharedMaterial = material;
            layer.content = content.transform;
            layer.CreatePivot();
            layer.layerData = record;
            return layer;
        }

        [TearDown]
        public void DestroyMaterial()
        {
            if (material)
                Object.DestroyImmediate(material);
        }

        [Test]
        public void ACompositionLayerGivesItsChildrenItsDepthAndAHundredthOfItsStep()
        {
            GameObject holder = Make("Group");
            var group = holder.AddComponent<RecordingCompositionLayer>();
            group.content = Make("Content", holder.transform).transform;
            group.depth = 10;
            group.depthStep = 1;
            group.composition = new CompComposition();
            group.composition.AddLayer(Record(3, 1));
            group.BuildChildren();
            TimelineLayer child = group.GetChildren()[0];
            Assert.AreEqual(10.03f, child.depth, 1e-5f);
            Assert.AreEqual(0.01f, child.depthStep, 1e-7f);
            Assert.AreSame(group.content, child.transform.parent);
            Assert.AreSame(group, child.parentLayer);
            Assert.AreSame(child, group.FindChildById(3));
        }

        [Test]
        public void AnImageLayerShowsOnlyBetweenItsInAndOutFrames()
        {
            ImageLayer layer = MakeImageLayer(Record(1, 25, 5, 20));
            Renderer drawn = layer.content.GetComponent<Renderer>();
            var shown = new List<int>();
            for (int frame = 0; frame < 25; ++frame)
            {
                layer.ApplyFrame(frame);
                if (drawn.enabled)
                    shown.Add(frame);
            }
            Assert.AreEqual(5, shown[0]);
            Assert.AreEqual(19, shown[shown.Count - 1]);
            Assert.AreEqual(15, shown.Count);
        }

        [Test]
        public void ACompositionLayerIsNeverHiddenByItsOutFrame()
        {
            GameObject holder = Make("Group");
            var group = holder.AddComponent<CompositionLayer>();
            group.content = Make("Content", holder.transform).transform;
            group.layerData = Record(1, 30, 5, 10);
            group.ApplyFrame(4);
            Assert.IsFalse(group.visible);
            group.ApplyFrame(5);
            Assert.IsTrue(group.visible);
            group.ApplyFrame(25);
            Assert.IsTrue(group.visible);
            group.ApplyFrame(40);
            Assert.IsFalse(group.visible, "no keyframe that far");
        }

        [Test]
        public void ColourKeepsTheContentAlphaAndAlphaKeepsTheColour()
        {
            ImageLayer layer = MakeImageLayer(Record(1, 1));
            material.color = new Color(0.3f, 0.3f, 0.3f, 0.7f);
            layer.SetColor(new Color(1, 0, 0, 0.2f));
            Assert.AreEqual(new Color(1, 0, 0, 0.7f), material.color);
            layer.SetAlpha(0.5f);
            Assert.AreEqual(new Color(1, 0, 0, 0.5f), material.color);
        }

        [Test]
        public void RotationTurnsClockwiseAndTheAnchorOffsetsTheContent()
        {
            var record = new CompLayer { name = "Turned", index = 1, outFrame = 10 };
            record.AddKeyframe(Keyframe(30, 10, 20));
            ImageLayer layer = MakeImageLayer(record);
            layer.depth = 4;
            layer.ApplyFrame(0);
            Assert.AreEqual(330f, layer.transform.localEulerAngles.z, 1e-3f);
            AreNear(new Vector3(-10, 20, 4), layer.content.localPosition, "content");
            AreNear(new Vector3(-10, 20, 0), layer.pivot.transform.localPosition, "pivot");
            AreNear(new Vector3(5, -6, 0), layer.transform.localPosition, "layer");
        }

        [Test]
        public void ChangeOnlyAppliesSkipUnflaggedProperties()
        {
            var record = new CompLayer { name = "Steps", index = 1, outFrame = 10 };
            record.AddKeyframe(Keyframe(0));
            CompKeyframe second = Keyframe(45);
            second.SetPosition(100, 100, 0);
            second.CompareWithPrevious(record.keyframes[0]);
            second.positionChanged = false; // as if only the rotation had changed
            record.AddKeyframe(second);
            ImageLayer layer = MakeImageLayer(record);
            layer.ApplyFrame(0);
            layer.ApplyFrameChanges(1);
            AreNear(new Vector3(5, -6, 0), layer.transform.localPosition, "position kept");
            Assert.AreEqual(315f, layer.transform.localEulerAngles.z, 1e-3f);
        }

        [Test]
        public void ShowAndHideTouchTheRendererOnlyOnAChange()
        {
            ImageLayer layer = MakeImageLayer(Record(1, 1));
            Renderer drawn = layer.content.GetComponent<Renderer>();
            layer.Show();
            drawn.enabled = false;
            layer.Show();
            Assert.IsFalse(drawn.enabled, "already shown: the renderer is left alone");
            layer.Hide();
            drawn.enabled = true;
            layer.Hide();
            Assert.IsTrue(drawn.enabled);
        }

        [Test]
        public void AnInvisibleKeyframeDeactivatesTheContent()
        {
            var record = new CompLayer { name = "Fading", index = 1, outFrame = 10 };
            record.AddKeyframe(Keyframe());
            CompKeyframe gone = Keyframe(opacity: 0);
            gone.CompareWithPrevious(record.keyframes[0]);
            record.AddKeyframe(gone);
            ImageLayer layer = MakeImageLayer(record);
            layer.ApplyFrame(0);
            Assert.IsTrue(layer.content.gameObject.activeSelf);
            layer.ApplyFrameChanges(1);
            Assert.IsFalse(layer.content.gameObject.activeSelf);
            Assert.AreEqual(0f, layer.alpha);
        }
    }
}
