// Clips every mask-aware graphic below it to the shape of the graphic beside it. The clipping is the
// stencil's: this marks its graphic's canvas renderer as a mask (the canvas then writes the stencil with
// it), gives the mask graphic a private copy of its material whose colour writes are on or off (so the
// shape itself may stay unseen), tells the graphics below when its state changes, and lets pointers
// through only inside its rect. Main thread only.
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public class ClipMask : UIComponentBase, IStencilMask, IGraphicStateListener, IRenderMaterialModifier, ICanvasRaycastFilter
    {
        // The UI shaders' colour write mask: all four channels, or none.
        const string kColorMask = "_ColorMask";
        const int kWriteAllChannels = 15;
        const int kWriteNoChannel = 0;
        // Hidden, not saved, not editable.
        const HideFlags kCopyHideFlags = (HideFlags)13;

        [SerializeField] bool m_DrawMaskGraphic = true;
        Graphic m_Graphic;
        RectTransform m_RectTransform;
        Material m_MaskMaterial;

        protected ClipMask() { }

        public bool drawMaskGraphic
        {
            get { return m_DrawMaskGraphic; }
            set
            {
                if (value == m_DrawMaskGraphic)
                    return;
                m_DrawMaskGraphic = value;
                if (graphicCache != null)
                    graphicCache.MarkMaterialDirty();
            }
        }

        public Graphic graphicCache
        {
            get
            {
                if (m_Graphic == null)
                    m_Graphic = GetComponent<Graphic>();
                return m_Graphic;
            }
        }

        public RectTransform rectCache
        {
            get
            {
                if ((object)m_RectTransform == null)
                    m_RectTransform = GetComponent<RectTransform>();
                return m_RectTransform;
            }
        }

        public virtual bool IsMaskActive() { return IsActive() && graphicCache != null; }

        public virtual void OnGraphicStateChanged() { NotifyMaskStateChanged(); }

        public virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera eventCamera)
        {
            return RectTransformUtility.RectangleContainsScreenPoint(rectCache, screenPoint, eventCamera);
        }

        public virtual Material ModifyMaterial(Material baseMaterial)
        {
            ClearMaskMaterial();
            if (!IsActive())
                return baseMaterial;
            m_MaskMaterial = new Material(baseMaterial);
            m_MaskMaterial.name = "Mask Material (" + baseMaterial.name + ")";
            m_MaskMaterial.hideFlags = kCopyHideFlags;
            if (baseMaterial.HasProperty(kColorMask))
                m_MaskMaterial.SetInt(kColorMask, m_DrawMaskGraphic ? kWriteAllChannels : kWriteNoChannel);
            else
                Debug.LogWarning("Material " + baseMaterial + " has no " + kColorMask +
                                     " property: the mask graphic is drawn whatever drawMaskGraphic says.",
                                 this);
            return m_MaskMaterial;
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            NotifyMaskStateChanged();
        }

        protected override void OnDisable()
        {
            base.OnDisable();
            ClearMaskMaterial();
            NotifyMaskStateChanged();
        }

        void NotifyMaskStateChanged()
        {
            Graphic graphic = graphicCache;
            if (graphic != null)
            {
                graphic.canvasRenderer.isMask = IsActive();
                graphic.MarkMaterialDirty();
            }
            List<Component> below = SharedListPool<Component>.Get();
            GetComponentsInChildren(false, below);
            for (int i = 0; i < below.Count; ++i)
            {
                Component component = below[i];
                if (component == null || component.gameObject == gameObject)
                    continue;
                IMaskStateListener listener = component as IMaskStateListener;
                if (listener != null)
                    listener.OnMaskStateChanged();
            }
            SharedListPool<Component>.Release(below);
        }

        void ClearMaskMaterial()
        {
            if (m_MaskMaterial != null)
                UIObjectUtil.DestroyOwnedEditorAware(m_MaskMaterial);
            m_MaskMaterial = null;
        }
    }
}
