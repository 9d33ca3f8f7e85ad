// The base of every drawable UI element: it owns the element's colour and material, finds the canvas
// that draws it, is listed in that canvas's graphic table for raycasts, and keeps the canvas renderer
// on its game object supplied with vertices, a material and a texture. It never rebuilds at once: a
// change sets a dirty flag and queues the graphic with the canvas rebuild registry, which calls Rebuild
// once a frame before the canvases draw, so three changes in a frame make one upload. Disabled or
// inactive graphics ignore dirty marks; enabling marks everything. Main thread only.
using System.Collections.Generic;
using NorvoEngine.Events;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public abstract class Graphic : UIComponentBase, ICanvasElement
    {
        const int kVertexListCapacity = 300;

        static Material s_SharedDefaultMaterial;
        protected static Texture2D s_WhiteTexture;
        static readonly RecyclingPool<List<UIVertex>> s_VertexListPool =
            new RecyclingPool<List<UIVertex>>(RaiseCapacity, list => list.Clear());

        [SerializeField] Material m_Material;
        [SerializeField] Color m_Color = Color.white;
        RectTransform m_RectTransform;
        CanvasRenderer m_CanvasRenderer;
        Canvas m_Canvas;
        NorvoAction m_OnLayoutDirty;
        NorvoAction m_OnVerticesDirty;
        NorvoAction m_OnMaterialDirty;
        readonly TweenPlayer<ColorFadeValue> m_ColorTweenRunner = new TweenPlayer<ColorFadeValue>();
        bool m_VerticesDirty;
        bool m_MaterialDirty;

        protected Graphic() { m_ColorTweenRunner.SetHost(this); }

        static void RaiseCapacity(List<UIVertex> list)
        {
            if (list.Capacity < kVertexListCapacity)
                list.Capacity = kVertexListCapacity;
        }

        // The canvas default material, fetched on first request.
        public static Material SharedDefaultMaterial
        {
            get
            {
                if (s_SharedDefaultMaterial == null)
                    s_SharedDefaultMaterial = Canvas.GetDefaultCanvasMaterial();
                return s_SharedDefaultMaterial;
            }
        }

        public Color color
        {
            get { return m_Color; }
            set
            {
                if (PropertyChangeHelper.SetColorIfChanged(ref m_Color, value))
                    MarkVerticesDirty();
            }
        }

        // -1 for a renderer that belongs to no canvas.
        public int depth { get { return canvasRenderer.absoluteDepth; } }

        public RectTransform rectTransform
        {
            get
            {
                if ((object)m_RectTransform == null)
                    m_RectTransform = GetComponent<RectTransform>();
                return m_RectTransform;
            }
        }

        public CanvasRenderer canvasRenderer
        {
            get
            {
                if (m_CanvasRenderer == null)
                    m_CanvasRenderer = GetComponent<CanvasRenderer>();
                return m_CanvasRenderer;
            }
        }

        public Canvas canvas
        {
            get
            {
                if (m_Canvas == null)
                    FindCanvas();
                return m_Canvas;
            }
        }

        public bool verticesDirty { get { return m_VerticesDirty; } }

        public bool materialDirty { get { return m_MaterialDirty; } }

        public virtual Material fallbackMaterial { get { return SharedDefaultMaterial; } }

        // The stored material while it is alive, else the fallback.
        public virtual Material material
        {
            get { return m_Material != null ? m_Material : fallbackMaterial; }
            set
            {
                if (m_Material == value)
                    return;
                m_Material = value;
                MarkMaterialDirty();
            }
        }

        // The material after every modifier on the game object, in component order.
        public virtual Material renderMaterial
        {
            get
            {
                List<Component> modifiers = SharedListPool<Component>.Get();
                GetComponents(typeof(IRenderMaterialModifier), modifiers);
                Material result = material;
                for (int i = 0; i < modifiers.Count; ++i)
                    result = ((IRenderMaterialModifier)modifiers[i]).ModifyMaterial(result);
                SharedListPool<Component>.Release(modifiers);
                return result;
            }
        }

        public virtual Texture drawTexture { get { return s_WhiteTexture; } }

        public virtual void MarkAllDirty()
        {
            MarkLayoutDirty();
            MarkVerticesDirty();
            MarkMaterialDirty();
        }

        public virtual void MarkLayoutDirty()
        {
            if (!IsActive())
                return;
            LayoutRebuildTask.MarkForRebuild(rectTransform);
            if (m_OnLayoutDirty != null)
                m_OnLayoutDirty();
        }

        public virtual void MarkVerticesDirty()
        {
            if (!IsActive())
                return;
            m_VerticesDirty = true;
            CanvasRebuildRegistry.RegisterForGraphicRebuild(this);
            if (m_OnVerticesDirty != null)
                m_OnVerticesDirty();
        }

        public virtual void MarkMaterialDirty()
        {
            if (!IsActive())
                return;
            m_MaterialDirty = true;
            CanvasRebuildRegistry.RegisterForGraphicRebuild(this);
            if (m_OnMaterialDirty != null)
                m_OnMaterialDirty();
        }

        public void AddLayoutDirtyListener(NorvoAction action) { m_OnLayoutDirty += action; }

        public void RemoveLayoutDirtyListener(NorvoAction action) { m_OnLayoutDirty -= action; }

        public void AddVerticesDirtyListener(NorvoAction action) { m_OnVerticesDirty += action; }

        public void RemoveVerticesDirtyListener(NorvoAction action) { m_OnVerticesDirty -= action; }

        public void AddMaterialDirtyListener(NorvoAction action) { m_OnMaterialDirty += action; }

        public void RemoveMaterialDirtyListener(NorvoAction action) { m_OnMaterialDirty -= action; }

        public virtual void Rebuild(CanvasRebuildStage executing)
        {
            if (executing != CanvasRebuildStage.BeforeRender)
                return;
            if (m_VerticesDirty)
            {
                ApplyGeometry();
                m_VerticesDirty = false;
            }
            if (m_MaterialDirty)
            {
                ApplyMaterial();
                m_MaterialDirty = false;
            }
        }

        protected virtual void ApplyGeometry()
        {
            List<UIVertex> vertices = s_VertexListPool.Get();
            RectTransform rect = rectTransform;
            if (rect != null)
            {
                Rect area = rect.rect;
                // A NaN size fails both tests.
                if (area.width >= 0 && area.height >= 0)
                    FillVertices(vertices);
            }
            List<Component> effects = SharedListPool<Component>.Get();
            GetComponents(typeof(IVertexEffect), effects);
            for (int i = 0; i < effects.Count; ++i)
                ((IVertexEffect)effects[i]).ModifyVertices(vertices);
            SharedListPool<Component>.Release(effects);
            canvasRenderer.SetVertices(vertices);
            s_VertexListPool.Release(vertices);
        }

        protected virtual void ApplyMaterial()
        {
            if (!IsActive())
                return;
            Material drawn = renderMaterial;
            canvasRenderer.SetMaterial(drawn, drawTexture);
        }

        // One quad over the pixel-snapped rect in this graphic's colour.
        protected virtual void FillVertices(List<UIVertex> vertexList)
        {
            Rect r = GetPixelSnappedRect();
            float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.color = m_Color;
            AppendCorner(vertexList, vertex, x0, y0, 0, 0);
            AppendCorner(vertexList, vertex, x0, y1, 0, 1);
            AppendCorner(vertexList, vertex, x1, y1, 1, 1);
            AppendCorner(vertexList, vertex, x1, y0, 1, 0);
        }

        protected static void AppendCorner(List<UIVertex> vertexList, UIVertex vertex, float x, float y, float u, float v)
        {
            vertex.position = new Vector3(x, y, 0);
            vertex.uv0 = new Vector2(u, v);
            vertexList.Add(vertex);
        }

        public virtual void SnapToNativeSize() { }

        // Asks the raycast filters from this object up to the root; a canvas group that ignores parent
        // groups stops the groups above it from being asked, not the other filters.
        public virtual bool AcceptsRaycastAt(Vector2 screenPoint, Camera eventCamera)
        {
            List<Component> components = SharedListPool<Component>.Get();
            bool ignoreParentGroups = false;
            bool accepted = true;
            for (Transform t = transform; t != null && accepted; t = t.parent)
            {
                t.GetComponents(typeof(Component), components);
                for (int i = 0; i < components.Count && accepted; ++i)
                {
                    ICanvasRaycastFilter filter = components[i] as ICanvasRaycastFilter;
                    if (filter == null)
                        continue;
                    CanvasGroup group = components[i] as CanvasGroup;
                    if (group != null)
                    {
                        if (ignoreParentGroups)
                            continue;
                        if (group.ignoreParentGroups)
                            ignoreParentGroups = true;
                    }
                    accepted = filter.IsRaycastLocationValid(screenPoint, eventCamera);
                }
            }
            SharedListPool<Component>.Release(components);
            return accepted;
        }

        public Vector2 SnapPointToPixels(Vector2 point)
        {
            Canvas drawing = canvas;
            if (drawing == null || !drawing.pixelPerfect)
                return point;
            return RectTransformUtility.PixelAdjustPoint(point, transform, drawing);
        }

        public Rect GetPixelSnappedRect()
        {
            Canvas drawing = canvas;
            if (drawing == null || !drawing.pixelPerfect)
                return rectTransform.rect;
            return RectTransformUtility.PixelAdjustRect(rectTransform, drawing);
        }

        public void FadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha)
        {
            FadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
        }

        // Fades the canvas renderer's colour, which the canvas multiplies with the vertex colours; this
        // graphic's colour and vertices stay as they are.
        public void FadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useColorChannels)
        {
            CanvasRenderer renderer = canvasRenderer;
            if (renderer == null || (!useAlpha && !useColorChannels))
                return;
            Color current = renderer.GetColor();
            if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
                current.a == targetColor.a)
                return;
            ColorFadeValue fade = new ColorFadeValue();
            fade.startColor = current;
            fade.targetColor = targetColor;
            fade.channels = useAlpha && useColorChannels ? ColorFadeChannels.All
                                                         : (useColorChannels ? ColorFadeChannels.ColorOnly : ColorFadeChannels.AlphaOnly);
            fade.duration = duration;
            fade.useUnscaledTime = ignoreTimeScale;
            fade.AddListener(renderer.SetColor);
            m_ColorTweenRunner.StartTween(fade);
        }

        public void FadeAlpha(float alpha, float duration, bool ignoreTimeScale)
        {
            FadeColor(BlackWithAlpha(alpha), duration, ignoreTimeScale, true, false);
        }

        public static Color BlackWithAlpha(float alpha) { return new Color(0, 0, 0, alpha); }

        // The nearest canvas above, inactive objects left out; none found keeps the one before.
        void FindCanvas()
        {
            List<Canvas> canvases = SharedListPool<Canvas>.Get();
            GetComponentsInParent(false, canvases);
            if (canvases.Count > 0)
                m_Canvas = canvases[0];
            SharedListPool<Canvas>.Release(canvases);
        }

        void NotifyGraphicStateListeners()
        {
            List<Component> listeners = SharedListPool<Component>.Get();
            GetComponents(typeof(IGraphicStateListener), listeners);
            for (int i = 0; i < listeners.Count; ++i)
                ((IGraphicStateListener)listeners[i]).OnGraphicStateChanged();
            SharedListPool<Component>.Release(listeners);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            FindCanvas();
            CanvasGraphicTable.RegisterGraphic(m_Canvas, this);
            if (s_WhiteTexture == null)
                s_WhiteTexture = Texture2D.whiteTexture;
            MarkAllDirty();
            NotifyGraphicStateListeners();
        }

        protected override void OnDisable()
        {
            CanvasGraphicTable.UnregisterGraphic(m_Canvas, this);
            CanvasRebuildRegistry.UnregisterFromRebuild(this);
            CanvasRenderer renderer = canvasRenderer;
            if (renderer != null)
                renderer.Clear();
            LayoutRebuildTask.MarkForRebuild(rectTransform);
            NotifyGraphicStateListeners();
            base.OnDisable();
        }

        protected override void OnRectTransformDimensionsChange()
        {
            if (!gameObject.activeInHierarchy)
                return;
            MarkVerticesDirty();
            if (!CanvasRebuildRegistry.IsRebuildingLayout())
                MarkLayoutDirty();
        }

        protected override void OnBeforeTransformParentChanged()
        {
            CanvasGraphicTable.UnregisterGraphic(m_Canvas, this);
            LayoutRebuildTask.MarkForRebuild(rectTransform);
        }

        protected override void OnTransformParentChanged()
        {
            if (!IsActive())
                return;
            FindCanvas();
            CanvasGraphicTable.RegisterGraphic(m_Canvas, this);
            MarkAllDirty();
        }

        protected override void OnDidApplyAnimationProperties() { MarkAllDirty(); }
    }
}
