// A graphic that the stencil masks above it clip: under active masks it draws with a shared copy of its
// material that tests the stencil against a reference made of one bit per enclosing mask (1 for one
// mask, 3 for two, 7 for three, 255 for eight or more). The mask state is worked out again only after
// something stale-marked it: enabling, a parent change, a mask or graphic notification, a change of
// maskable. Main thread only.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public abstract class MaskAwareGraphic : Graphic, IGraphicStateListener, IMaskStateListener
    {
        const int kMaxStencilDepth = 8;

        Material m_StencilMaterial;
        [SerializeField] bool m_Maskable = true;
        bool m_UnderMask;
        int m_StencilDepth;
        bool m_MaskStateStale = true;

        protected MaskAwareGraphic() { }

        // A change also stale-marks the mask state, so it counts at the next material read.
        public bool maskable
        {
            get { return m_Maskable; }
            set
            {
                if (value == m_Maskable)
                    return;
                m_Maskable = value;
                m_MaskStateStale = true;
                MarkMaterialDirty();
            }
        }

        public bool underMask { get { return m_UnderMask; } }

        public int stencilDepth { get { return m_StencilDepth; } }

        public override Material material
        {
            get
            {
                RefreshMaskState();
                if (m_UnderMask)
                {
                    if (m_StencilMaterial == null)
                        m_StencilMaterial = StencilMaterialCache.Acquire(base.material, (1 << m_StencilDepth) - 1);
                    if ((object)m_StencilMaterial != null)
                        return m_StencilMaterial;
                }
                return base.material;
            }
            set { base.material = value; }
        }

        public override void MarkMaterialDirty()
        {
            base.MarkMaterialDirty();
            ReleaseStencilMaterial();
        }

        public virtual void OnGraphicStateChanged()
        {
            m_MaskStateStale = true;
            MarkMaterialDirty();
        }

        public virtual void OnMaskStateChanged() { OnGraphicStateChanged(); }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_MaskStateStale = true;
        }

        protected override void OnDisable()
        {
            base.OnDisable();
            ReleaseStencilMaterial();
        }

        protected override void OnTransformParentChanged()
        {
            base.OnTransformParentChanged();
            m_MaskStateStale = true;
        }

        void RefreshMaskState()
        {
            if (!m_MaskStateStale)
                return;
            m_StencilDepth = CountEnclosingMasks(this);
            m_UnderMask = false;
            List<Component> masks = SharedListPool<Component>.Get();
            for (Transform t = transform.parent; m_Maskable && t != null; t = t.parent)
            {
                t.GetComponents(typeof(IStencilMask), masks);
                if (masks.Count > 0)
                {
                    m_UnderMask = true;
                    break;
                }
            }
            m_MaskStateStale = false;
            SharedListPool<Component>.Release(masks);
        }

        void ReleaseStencilMaterial()
        {
            StencilMaterialCache.Release(m_StencilMaterial);
            m_StencilMaterial = null;
        }

        // Each ancestor counts once, for its first active mask; at most eight.
        public static int CountEnclosingMasks(Component component)
        {
            int depth = 0;
            List<Component> masks = SharedListPool<Component>.Get();
            for (Transform t = component.transform.parent; t != null; t = t.parent)
            {
                t.GetComponents(typeof(IStencilMask), masks);
                for (int i = 0; i < masks.Count; ++i)
                {
                    if (((IStencilMask)masks[i]).IsMaskActive())
                    {
                        depth = Mathf.Clamp(depth + 1, 0, kMaxStencilDepth);
                        break;
                    }
                }
            }
            SharedListPool<Component>.Release(masks);
            return depth;
        }
    }
}
