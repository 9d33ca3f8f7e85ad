using NorvoEngine;

namespace TimelineAnimation
{
    // One layer of a playing timeline: the layer object carries this component and moves, its content
    // object is offset by the anchor point and draws, and footage layers have a pivot object that follows
    // the content and holds their child layers.
    public abstract class TimelineLayer : MonoBehaviour
    {
        public const string kPivotName = "Pivot";
        protected const float kPercent = 0.01f;

        public Transform content;
        public CompositeAnimation owner;
        public GameObject pivot;
        public CompositionLayer parentLayer;
        public CompLayer layerData;
        Transform cachedTransform;
        public int layerId;
        public float depth;
        public float baseDepth;
        public float depthStep;
        // 1 (Add) selects the owner's blend shader.
        public int blendMode;

        public abstract void SetColor(Color color);
        public abstract void Show();
        public abstract void Hide();
        public abstract void ApplyFrame(int frame);
        public abstract void ApplyFrameChanges(int frame);

        // A blend mode of 0 takes the record's own.
        public virtual void Setup(CompLayer record, CompositeAnimation animation, int blend)
        {
            layerData = record;
            owner = animation;
            layerId = record.index;
            depth = baseDepth + (float)record.index * depthStep;
            blendMode = blend != 0 ? blend : (int)record.blendMode;
        }

        public virtual void Init(CompLayer record, CompositeAnimation animation) { Setup(record, animation, 0); }

        public abstract void RestoreContent();

        public void CreatePivot()
        {
            var made = new GameObject(kPivotName);
            made.transform.SetParent(GetCachedTransform(), false);
            made.transform.localPosition = content ? content.localPosition : Vector3.zero;
            pivot = made;
        }

        // Keeps the child's world placement; a layer without a pivot leaves the child where it is.
        public void AttachChild(TimelineLayer child)
        {
            if (pivot && child)
                child.GetCachedTransform().parent = pivot.transform;
        }

        // Per-frame paths test their own references by reference: an engine-object test is a native call.
        // The content's game object, fetched once per content transform.
        protected GameObject ContentObject()
        {
            if ((object)content == null)
                return null;
            if ((object)contentObject == null || !ReferenceEquals(contentObjectOf, content))
            {
                contentObject = content.gameObject;
                contentObjectOf = content;
            }
            return contentObject;
        }
        GameObject contentObject;
        Transform contentObjectOf;

        public float GetParentOpacity() { return (object)parentLayer != null ? parentLayer.opacity : 1f; }

        public GameObject GetPivot() { return pivot; }
        public CompLayer GetLayerData() { return layerData; }
        public void SetLayerData(CompLayer record)
        {
            if (record != layerData)
                layerData = record;
        }
        public CompositeAnimation GetOwner() { return owner; }
        public void SetOwner(CompositeAnimation animation)
        {
            if (animation != owner)
                owner = animation;
        }

        public Transform GetCachedTransform()
        {
            if ((object)cachedTransform == null)
                cachedTransform = transform;
            return cachedTransform;
        }

        // The placement of one keyframe, in parts so that change-only applies can skip some.
        protected void PlacePosition(CompKeyframe keyframe) { GetCachedTransform().localPosition = keyframe.position; }

        protected void PlaceAnchor(CompKeyframe keyframe)
        {
            if ((object)content == null)
                return;
            var offset = new Vector3(-keyframe.anchorPoint.x, keyframe.anchorPoint.y, depth);
            content.localPosition = offset;
            if ((object)pivot != null)
            {
                Transform pivotTransform = pivot.transform;
                pivotTransform.localPosition = new Vector3(offset.x, offset.y, 0f);
                pivotTransform.localScale = Vector3.one;
            }
        }

        protected void PlaceRotation(CompKeyframe keyframe)
        {
            GetCachedTransform().localRotation = Quaternion.Euler(new Vector3(0f, 0f, -keyframe.rotation));
        }

        protected void PlaceScale(CompKeyframe keyframe) { GetCachedTransform().localScale = keyframe.scale; }

        protected void PlaceFully(CompKeyframe keyframe)
        {
            PlacePosition(keyframe);
            PlaceAnchor(keyframe);
            PlaceRotation(keyframe);
            PlaceScale(keyframe);
        }

        protected void PlaceChanges(CompKeyframe keyframe)
        {
            if (keyframe.positionChanged)
                PlacePosition(keyframe);
            if (keyframe.anchorChanged)
                PlaceAnchor(keyframe);
            if (keyframe.rotationChanged)
                PlaceRotation(keyframe);
            if (keyframe.scaleChanged)
                PlaceScale(keyframe);
        }
    }
}
