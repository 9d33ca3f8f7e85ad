using System;
using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // Turns one timeline into layer objects under a layer container and plays it on scaled frame time.
    // Waking up builds the layers (every child of the object is replaced); each frame the clock advances
    // and the layers show the frame, with FrameChanged for every frame passed and Finished when a
    // non-looping play ends. Events are raised synchronously; main thread only.
    public partial class CompositeAnimation : MonoBehaviour
    {
        public const string kNamePrefix = "Timeline ";
        public const string kLayerContainerName = "Layers";
        public const string kExtraContainerName = "Extras";
        public const string kUnknownKindError = "Timeline: unsupported layer kind ";
        // Until a timeline says otherwise.
        const float kDefaultFrameDuration = 0.04f; // seconds, 25 frames per second

        public TextAsset timelineAsset;
        // Put before a footage layer's resource name.
        public string resourcePath = "";
        protected CompTimelineDocument document;
        GameObject extraContainer;
        protected GameObject layerContainer;
        protected List<TimelineLayer> layerObjects = new List<TimelineLayer>();
        protected List<CompLayer> layerRecords = new List<CompLayer>();
        public event Action<CompositeAnimation> Finished;
        public event Action<int> FrameChanged;
        public Color gizmoColor = new Color(0f, 1f, 0f, 1f);
        public Color tintColor = Color.white;
        public float time;
        public int currentFrame;
        public int previousFrame;
        public bool playOnStart = true;
        public bool loop = true;
        public bool reverse;
        // Single forward steps apply only the properties that changed.
        public bool incrementalUpdate = true;
        public float alpha = 1f;
        // Pivot of the composition box, as fractions of its width and height.
        public float pivotX;
        public float pivotY;
        public int defaultShaderIndex = 2;
        public int blendShaderIndex = 4;
        public float width;
        public float height;
        public float speed = 1f;
        protected float frameDuration = kDefaultFrameDuration;
        // 0 until something is built.
        protected float duration;
        protected int frameCount;
        protected bool isPlaying;

        // Virtual slots, in this order: the two layer factories, RebuildLayers, Rebuild, SetColor,
        // ApplyColor, StepFrame, PlayFromTime, PlayFromFrame, GotoTime, GotoFrame, Stop, Play.
        protected virtual TimelineLayer CreateCompositionLayer() { return CompObjectFactory.CreateGroupLayer(); }

        protected virtual TimelineLayer CreateFootageLayer() { return CompObjectFactory.CreateImageLayer(); }

        public virtual void RebuildLayers()
        {
            layerObjects.Clear();
            layerRecords.Clear();
            DestroyChildren();
            layerContainer = MakeLayerContainer();
            var made = new Dictionary<CompLayer, TimelineLayer>();
            foreach (CompLayer record in document.mainComposition.layers)
            {
                TimelineLayer layer = CreateLayerFor(record);
                if (!layer)
                    continue;
                layerObjects.Add(layer);
                layerRecords.Add(record);
                made[record] = layer;
                layer.GetCachedTransform().SetParent(layerContainer.transform, false);
                if (record.parentIndex == 0)
                    layer.Init(record, this);
                else
                    layer.layerId = record.index;
            }
            AttachChildLayers(made);
            Refresh();
        }

        public virtual void Rebuild()
        {
            if (timelineAsset)
            {
                gameObject.name = kNamePrefix + timelineAsset.name;
                try
                {
                    document = CompTimelineReader.LoadDocument(timelineAsset.text);
                }
                catch (CompTimelineException fault)
                {
                    Debug.LogError("Timeline '" + timelineAsset.name + "' cannot be read: " + fault.Message);
                    return;
                }
                RebuildLayers();
            }
            else if (document == null)
            {
                Debug.LogWarning("Timeline animation '" + gameObject.name + "' has no timeline to build");
                return;
            }
            width = document.mainComposition.width;
            height = document.mainComposition.height;
            frameDuration = document.frameDuration;
            frameCount = document.frameCount;
            duration = frameDuration * frameCount;
            SetSpeed(1f);
            PositionContainer();
            SetColor(tintColor);
            int shown = currentFrame;
            currentFrame = 0;
            ApplyFrame();
            // A frame the new timeline does not have shows its last one.
            currentFrame = frameCount > 0 ? Mathf.Clamp(shown, 0, LastFrame) : 0;
            ApplyFrame();
            previousFrame = currentFrame;
            document = null;
        }

        void Awake() { Rebuild(); }

        void Start()
        {
            if (!Application.isPlaying)
                return;
            time = currentFrame * frameDuration;
            if (playOnStart)
                Play();
        }

        void OnDrawGizmos()
        {
            if (duration > 0f)
            {
                Gizmos.color = gizmoColor;
                Transform placed = transform;
                Gizmos.matrix = Matrix4x4.TRS(placed.position, placed.rotation, placed.lossyScale);
                var centre = new Vector3(width / 2f - width * pivotX, -height / 2f + height * pivotY, 0f);
                Gizmos.DrawWireCube(centre, new Vector3(width, height, 0.01f));
            }
            else if (timelineAsset)
            {
                Rebuild();
            }
        }

        protected TimelineLayer CreateLayerFor(CompLayer record)
        {
            TimelineLayer layer;
            if (record.kind == CompLayerKind.Composition)
                layer = CreateCompositionLayer();
            else if (record.kind == CompLayerKind.Footage)
                layer = CreateFootageLayer();
            else
            {
                Debug.LogError(kUnknownKindError + record.kind);
                return null;
            }
            if (!layer)
                return null;
            int engineLayer = gameObject.layer;
            layer.gameObject.layer = engineLayer;
            if (layer.content)
                layer.content.gameObject.layer = engineLayer;
            if (layer.pivot)
                layer.pivot.layer = engineLayer;
            return layer;
        }

        // Second pass: child layers hang under their parent's pivot, then initialise. A child whose
        // parent is not there is skipped (the lookup has warned).
        protected void AttachChildLayers(Dictionary<CompLayer, TimelineLayer> made)
        {
            foreach (CompLayer record in document.mainComposition.layers)
            {
                TimelineLayer child;
                if (record.parentIndex == 0 || !made.TryGetValue(record, out child))
                    continue;
                TimelineLayer parent = GetLayerObjectByIndex(record.parentIndex);
                if (!parent)
                    continue;
                parent.AttachChild(child);
                child.Init(record, this);
            }
        }

        protected void DestroyChildren()
        {
            var children = new List<Transform>();
            foreach (Transform child in transform)
                children.Add(child);
            foreach (Transform child in children)
                if (child)
                    NorvoEngine.Object.DestroyImmediate(child.gameObject);
            extraContainer = null;
        }

        protected GameObject MakeLayerContainer()
        {
            var container = new GameObject(kLayerContainerName);
            Transform placed = container.transform;
            placed.SetParent(transform, false);
            placed.localPosition = Vector3.zero;
            placed.localScale = Vector3.one;
            placed.localRotation = Quaternion.identity;
            container.layer = gameObject.layer;
            return container;
        }

        public void PositionContainer()
        {
            if (duration > 0f && layerContainer)
                layerContainer.transform.localPosition = new Vector3(-width * pivotX, height * pivotY, 0f);
        }

        public virtual void SetColor(Color color)
        {
            foreach (TimelineLayer layer in layerObjects)
                if (layer)
                    layer.SetColor(color);
        }

        public virtual void ApplyColor() { SetColor(tintColor); }

        public void RestoreLayerContent()
        {
            foreach (TimelineLayer layer in layerObjects)
                if (layer)
                    layer.RestoreContent();
        }

        public TimelineLayer GetLayerObjectByIndex(int index)
        {
            foreach (TimelineLayer layer in layerObjects)
                if (layer && layer.layerId == index)
                    return layer;
            Debug.LogWarning("Timeline animation '" + gameObject.name + "': no layer with index " + index);
            return null;
        }

        public TimelineLayer GetLayerObjectByName(string layerName)
        {
            foreach (TimelineLayer layer in layerObjects)
                if (layer && layer.gameObject.name == layerName)
                    return layer;
            return null;
        }

        public Shader DefaultShader { get { return TimelineShaders.GetShader(defaultShaderIndex); } }
        public Shader BlendShader { get { return TimelineShaders.GetShader(blendShaderIndex); } }

        public GameObject GetExtraContainer()
        {
            if (!extraContainer)
            {
                extraContainer = new GameObject(kExtraContainerName);
                extraContainer.transform.SetParent(transform, false);
                extraContainer.transform.localScale = Vector3.one;
                extraContainer.transform.localPosition = Vector3.zero;
            }
            return extraContainer;
        }

        public void SetSpeed(float value)
        {
            if (value != speed)
                speed = value;
        }

        public bool IsPlaying { get { return isPlaying; } }
        public float Width { get { return width; } }
        public float Height { get { return height; } }
        public int FrameCount { get { return frameCount; } }
        public float Duration { get { return frameCount * frameDuration; } }
        public int LastFrame { get { return frameCount - 1; } }
        public CompTimelineDocument GetDocument() { return document; }
        public GameObject LayerContainer { get { return layerContainer; } }
        public List<TimelineLayer> LayerObjects { get { return layerObjects; } }
        public List<CompLayer> LayerRecords { get { return layerRecords; } }
        public float Speed { get { return speed; } }
        public float FrameDuration { get { return frameDuration; } }
        public float DurationField { get { return duration; } }
        public float RealDuration { get { return duration / speed; } }

        public static Vector3 GetWorldScale(Transform placed)
        {
            Vector3 scale = Vector3.one;
            for (Transform walk = placed; walk; walk = walk.parent)
                scale = Vector3.Scale(scale, walk.localScale);
            return scale;
        }
    }
}
