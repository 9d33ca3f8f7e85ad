using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // A character animation that pays once, at build time, for a flat hierarchy: every layer's world
    // placement is sampled per frame into its own keyframes, the pivots go, and the keyframes are
    // compacted, so later steps touch only what changes.
    public class FlattenedCharacterAnimation : CharacterAnimation
    {
        protected override TimelineLayer CreateFootageLayer() { return CharacterLayerFactory.CreateFlatImageLayer(); }

        public override void RebuildLayers()
        {
            BuildCharacterLayers(true);
            Transform container = layerContainer.transform;
            var flattened = new Dictionary<TimelineLayer, List<CompKeyframe>>();
            foreach (TimelineLayer layer in layerObjects)
            {
                Transform placed = layer.GetCachedTransform();
                Transform parent = placed.parent;
                var keyframes = new List<CompKeyframe>();
                flattened[layer] = keyframes;
                CompKeyframe previous = null;
                int count = layer.layerData.keyframes.Count;
                for (int frame = 0; frame < count; ++frame)
                {
                    CompKeyframe source = layer.layerData.GetKeyframeAtFrame(frame);
                    GotoFrame(frame);
                    placed.SetParent(container, true);
                    var keyframe = new CompKeyframe();
                    keyframe.position = placed.localPosition;
                    keyframe.rotation = -placed.localEulerAngles.z;
                    if (source != null)
                    {
                        keyframe.opacity = source.opacity;
                        keyframe.anchorPoint = source.anchorPoint;
                        keyframe.scale = source.scale;
                        keyframe.visible = source.visible;
                    }
                    keyframe.CompareWithPrevious(previous);
                    previous = keyframe;
                    keyframes.Add(keyframe);
                    placed.SetParent(parent, true);
                }
            }
            foreach (TimelineLayer layer in layerObjects)
            {
                Transform placed = layer.GetCachedTransform();
                if (placed.parent != container)
                    placed.SetParent(container, true);
                layer.layerData.SetKeyframes(flattened[layer]);
                layer.layerData.DropUnchangedKeyframes();
            }
            foreach (TimelineLayer layer in layerObjects)
            {
                if (layer.pivot)
                    NorvoEngine.Object.DestroyImmediate(layer.pivot);
                layer.pivot = null;
                layer.GetCachedTransform().localScale = Vector3.one;
            }
            currentFrame = 0;
            Refresh();
        }
    }
}
