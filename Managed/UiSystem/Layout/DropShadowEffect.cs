// A tinted copy of the graphic's geometry behind it, moved by an offset. The shadow copy takes each
// source vertex's place (drawn first, behind) and the source vertex moves to the end of the list.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class DropShadowEffect : VertexEffectBase
    {
        const float kMaxOffset = 600f;

        [SerializeField] Color m_ShadowColor = new Color(0f, 0f, 0f, 0.5f);
        [SerializeField] Vector2 m_ShadowOffset = new Vector2(1f, -1f);
        [SerializeField] bool m_MultiplyGraphicAlpha = true;

        protected DropShadowEffect() { }

        public Color shadowColor
        {
            get { return m_ShadowColor; }
            set
            {
                m_ShadowColor = value;
                MarkGraphicDirty();
            }
        }

        public Vector2 shadowOffset
        {
            get { return m_ShadowOffset; }
            set
            {
                Vector2 clamped = new Vector2(Mathf.Clamp(value.x, -kMaxOffset, kMaxOffset), Mathf.Clamp(value.y, -kMaxOffset, kMaxOffset));
                if (clamped == m_ShadowOffset)
                    return;
                m_ShadowOffset = clamped;
                MarkGraphicDirty();
            }
        }

        public bool multiplyGraphicAlpha
        {
            get { return m_MultiplyGraphicAlpha; }
            set
            {
                m_MultiplyGraphicAlpha = value;
                MarkGraphicDirty();
            }
        }

        // Turns vertices [start, end) into their shadows and appends the sources after the list's end.
        protected void ApplyShadow(List<UIVertex> vertexList, Color32 shade, int start, int end, float dx, float dy)
        {
            if (vertexList.Capacity < vertexList.Count * 2)
                vertexList.Capacity = vertexList.Count * 2;
            for (int i = start; i < end; ++i)
            {
                UIVertex vertex = vertexList[i];
                vertexList.Add(vertex);
                vertex.position.x += dx;
                vertex.position.y += dy;
                byte sourceAlpha = vertex.color.a;
                vertex.color = shade;
                if (m_MultiplyGraphicAlpha)
                    vertex.color.a = (byte)(shade.a * sourceAlpha / 255);
                vertexList[i] = vertex;
            }
        }

        public override void ModifyVertices(List<UIVertex> vertexList)
        {
            if (!IsActive())
                return;
            ApplyShadow(vertexList, m_ShadowColor, 0, vertexList.Count, m_ShadowOffset.x, m_ShadowOffset.y);
        }
    }
}
