// The common part of a vertex effect: the graphic on its game object, told to rebuild when the effect is
// switched on or off so the effect shows and vanishes at once.
using System.Collections.Generic;
using NorvoEngine.EventSystems;

namespace NorvoEngine.UI
{
    public abstract class VertexEffectBase : UIComponentBase, IVertexEffect
    {
        Graphic m_GraphicCache;

        protected VertexEffectBase() { }

        protected Graphic graphic
        {
            get
            {
                if (m_GraphicCache == null)
                    m_GraphicCache = GetComponent<Graphic>();
                return m_GraphicCache;
            }
        }

        protected void MarkGraphicDirty()
        {
            if (graphic != null)
                graphic.MarkVerticesDirty();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkGraphicDirty();
        }

        protected override void OnDisable()
        {
            MarkGraphicDirty();
            base.OnDisable();
        }

        public abstract void ModifyVertices(List<UIVertex> vertexList);
    }
}
