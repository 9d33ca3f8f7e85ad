using NorvoEngine;

namespace TimelineAnimation
{
    // A footage layer: one texture, loaded by the layer's resource name, drawn by its content's renderer
    // and sized to the layer's source size.
    public class ImageLayer : TimelineLayer
    {
        public const string kTextureProperty = "_MainTex";

        public float width;
        public float height;
        public float alpha = 1f;
        public Color color = Color.white;
        public bool visible = true;
        // The material LoadContent made; destroyed with the layer so that rebuilds leave none behind.
        Material ownMaterial;

        public override void SetColor(Color value)
        {
            color = value;
            Color current = GetContentColor();
            SetContentColor(new Color(value.r, value.g, value.b, current.a));
        }

        public override void Show()
        {
            if (visible)
                return;
            Renderer drawn = ContentRenderer();
            if (drawn)
                drawn.enabled = true;
            visible = true;
        }

        public override void Hide()
        {
            if (!visible)
                return;
            Renderer drawn = ContentRenderer();
            if (drawn)
                drawn.enabled = false;
            visible = false;
        }

        public override void ApplyFrame(int frame)
        {
            if (layerData == null)
                return;
            ShowForFrame(frame);
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(frame);
            if (keyframe == null)
                return;
            PlaceFully(keyframe);
            if ((object)content != null)
                ContentObject().SetActive(keyframe.visible);
            SetAlpha(KeyframeAlpha(keyframe));
        }

        public override void ApplyFrameChanges(int frame)
        {
            if (layerData == null)
                return;
            ShowForFrame(frame);
            CompKeyframe keyframe = layerData.GetKeyframeAtFrame(frame);
            if (keyframe == null)
                return;
            PlaceChanges(keyframe);
            if (keyframe.visibilityChanged && (object)content != null)
                ContentObject().SetActive(keyframe.visible);
            SetAlpha(KeyframeAlpha(keyframe));
        }

        protected void ShowForFrame(int frame)
        {
            if (frame < layerData.inFrame || frame >= layerData.outFrame)
                Hide();
            else
                Show();
        }

        protected float KeyframeAlpha(CompKeyframe keyframe)
        {
            return GetParentOpacity() * keyframe.opacity * kPercent * ((object)owner != null ? owner.alpha : 1f);
        }

        public override void Setup(CompLayer record, CompositeAnimation animation, int blend)
        {
            base.Setup(record, animation, blend);
            gameObject.name = record.name;
            LoadContent();
            SetContentColor(animation ? animation.tintColor : Color.white);
            ApplyFrameChanges(0);
            if (!content)
                return;
            var link = content.gameObject.AddComponent<LayerOwnerLink>();
            link.owner = animation;
            link.enabled = false;
            Vector3 position = content.localPosition;
            content.localPosition = new Vector3(position.x, position.y, (float)record.index);
        }

        public override void RestoreContent()
        {
            Renderer drawn = ContentRenderer();
            if (drawn && !drawn.sharedMaterial && layerData != null)
                LoadContent();
        }

        public virtual void SetContentColor(Color value)
        {
            Material material = ContentMaterial();
            if (material)
                CompMaterialUtil.SetMaterialColor(material, value);
        }

        public virtual Color GetContentColor()
        {
            Material material = ContentMaterial();
            return material ? CompMaterialUtil.GetMaterialColor(material) : Color.white;
        }

        public virtual void LoadContent()
        {
            string path = ResourcePath();
            var texture = Resources.Load(path, typeof(Texture2D)) as Texture2D;
            if (!texture)
            {
                Debug.LogWarning(MissingResourceWarning(path));
                return;
            }
            Shader shader = GetShader();
            Renderer drawn = ContentRenderer();
            if (!shader || !drawn)
            {
                Debug.LogWarning("Timeline layer '" + layerData.name + "': no " + (shader ? "renderer" : "shader") +
                                 " to draw '" + path + "' with");
                return;
            }
            ReleaseOwnMaterial();
            ownMaterial = new Material(shader);
            ownMaterial.SetTexture(kTextureProperty, texture);
            ownMaterial.name = texture.name;
            drawn.sharedMaterial = ownMaterial;
            width = (float)layerData.width;
            height = (float)layerData.height;
            content.localScale = new Vector3(width, height, 1f);
        }

        public virtual void SetAlpha(float value)
        {
            if (value == alpha)
                return;
            alpha = value;
            color.a = value;
            SetContentColor(color);
        }

        public virtual void PrepareData()
        {
            if (layerData != null)
                layerData.EnsureFrameTable();
        }

        public Shader GetShader()
        {
            if (!owner)
                return null;
            return blendMode == (int)CompBlendMode.Add ? owner.BlendShader : owner.DefaultShader;
        }

        protected string ResourcePath() { return (owner ? owner.resourcePath : "") + layerData.GetResourceName(); }

        protected static string MissingResourceWarning(string path)
        {
            return "Timeline layer: nothing to draw at resource '" + path + "'; the layer stays empty";
        }

        // Looked up once per content transform: colour and alpha reach it every frame.
        protected Renderer ContentRenderer()
        {
            if ((object)content == null)
                return null;
            if (!ReferenceEquals(contentRendererOf, content))
            {
                contentRenderer = content.GetComponent<Renderer>();
                contentRendererOf = content;
            }
            return contentRenderer;
        }
        Renderer contentRenderer;
        Transform contentRendererOf;

        Material ContentMaterial()
        {
            Renderer drawn = ContentRenderer();
            return drawn ? drawn.sharedMaterial : null;
        }

        protected Material TakeOwnMaterial(Material made)
        {
            ownMaterial = made;
            return made;
        }

        protected void ReleaseOwnMaterial()
        {
            if (ownMaterial)
                Object.DestroyImmediate(ownMaterial);
            ownMaterial = null;
        }

        protected virtual void OnDestroy() { ReleaseOwnMaterial(); }
    }
}
