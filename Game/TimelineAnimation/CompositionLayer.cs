using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // A layer that plays a nested composition: its child layers hang under its content and take its
    // frame, counted from its in-frame, as their own. It is never hidden by an out-frame.
    public class CompositionLayer : TimelineLayer
    {
        public const string kNameSuffix = " (composition)";
        const float kChildDepthStep = 0.01f;

        public CompComposition composition;
        public List<TimelineLayer> children = new List<TimelineLayer>();
        public bool visible = true;
        // Passed down to the children, times their own opacity.
        public float opacity = 1f;

        public override void SetColor(Color color)
        {
            foreach (TimelineLayer child in children)
                if (child)
                    child.SetColor(color);
        }

        public override void Show()
        {
            if (visible)
                return;
            foreach (TimelineLayer child in children)
                if (child)
                    child.Show();
            visible = true;
        }

        public override void Hide()
        {
            if (!visible)
                return;
            foreach (TimelineLayer child in children)
                if (child)
                    child.Hide();
            visible = false;
        }

        public override void ApplyFrame(int frame)
        {
            if (layerData == null)
                return;
            if (frame < layerData.inFrame)
                Hide();
            else
                ApplyLocalFrame(frame - layerData.inFrame);
        }

        public override void ApplyFrameChanges(int frame)
        {
            if (layerData == null)
                return;
            if (frame < layerData.inFrame)
                Hide();
            else
                ApplyLocalFrameChanges(frame - layerData.inFrame);
        }

        public void ApplyLocalFrame(int localFrame)
        {
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(localFrame);
            if (keyframe == null)
            {
                Hide();
                return;
            }
            Show();
            PlaceFully(keyframe);
            opacity = keyframe.opacity * kPercent * GetParentOpacity();
            foreach (TimelineLayer child in children)
                if (child)
                    child.ApplyFrame(localFrame);
        }

        public void ApplyLocalFrameChanges(int localFrame)
        {
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(localFrame);
            if (keyframe == null)
            {
                Hide();
                return;
            }
            Show();
            PlaceChanges(keyframe);
            opacity = keyframe.opacity * kPercent * GetParentOpacity();
            foreach (TimelineLayer child in children)
                if (child)
                    child.ApplyFrameChanges(localFrame);
        }

        public override void Setup(CompLayer record, CompositeAnimation animation, int blend)
        {
            base.Setup(record, animation, blend);
            gameObject.name = record.name + kNameSuffix;
            CompTimelineDocument document = animation ? animation.GetDocument() : null;
            composition = document != null ? document.GetComposition(record.compositionId) : null;
            if (composition == null)
                Debug.LogWarning("Timeline layer '" + record.name + "': no composition with id " + record.compositionId);
            BuildChildren();
            ApplyLocalFrameChanges(0);
        }

        public override void RestoreContent()
        {
            foreach (TimelineLayer child in children)
                if (child)
                    child.RestoreContent();
        }

        protected virtual TimelineLayer CreateCompositionChild() { return CompObjectFactory.CreateGroupLayer(); }

        protected virtual TimelineLayer CreateFootageChild() { return CompObjectFactory.CreateImageLayer(); }

        public List<TimelineLayer> GetChildren() { return children; }

        public TimelineLayer FindChildById(int index)
        {
            foreach (TimelineLayer child in children)
                if (child && child.layerId == index)
                    return child;
            Debug.LogWarning("Timeline composition layer '" + name + "': no child layer with index " + index);
            return null;
        }

        public void BuildChildren()
        {
            children.Clear();
            if (composition == null)
                return;
            var made = new Dictionary<CompLayer, TimelineLayer>();
            foreach (CompLayer record in composition.layers)
            {
                TimelineLayer child;
                if (record.kind == CompLayerKind.Composition)
                    child = CreateCompositionChild();
                else if (record.kind == CompLayerKind.Footage)
                    child = CreateFootageChild();
                else
                {
                    Debug.LogError(CompositeAnimation.kUnknownKindError + record.kind);
                    continue;
                }
                if (!child)
                    continue;
                children.Add(child);
                made[record] = child;
                child.GetCachedTransform().SetParent(content, false);
                child.baseDepth = depth;
                child.depthStep = depthStep * kChildDepthStep;
                if (record.parentIndex == 0)
                    child.Setup(record, owner, blendMode);
                else
                    child.layerId = record.index;
            }
            foreach (CompLayer record in composition.layers)
            {
                TimelineLayer child;
                if (record.parentIndex == 0 || !made.TryGetValue(record, out child))
                    continue;
                TimelineLayer parent = FindChildById(record.parentIndex);
                if (!parent)
                    continue;
                parent.AttachChild(child);
                child.Setup(record, owner, blendMode);
            }
            foreach (TimelineLayer child in children)
                child.parentLayer = this;
        }
    }
}
