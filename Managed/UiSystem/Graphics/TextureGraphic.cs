// Draws a region of any texture (a render target, a downloaded picture) over its rect. The region is in
// UV units; no texture draws the white texture. A region with an odd texel size is drawn over the
// matching share of the next even size, from the rect's left and bottom edges; one that rounds to no
// texels draws nothing.
using System;
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class TextureGraphic : MaskAwareGraphic
    {
        [SerializeField] Texture m_Texture;
        [SerializeField] Rect m_UVRegion = new Rect(0f, 0f, 1f, 1f);

        protected TextureGraphic() { }

        public Texture texture
        {
            get { return m_Texture; }
            set
            {
                if (m_Texture == value)
                    return;
                m_Texture = value;
                MarkVerticesDirty();
                MarkMaterialDirty();
            }
        }

        public Rect uvRegion
        {
            get { return m_UVRegion; }
            set
            {
                if (m_UVRegion.x == value.x && m_UVRegion.y == value.y && m_UVRegion.width == value.width &&
                    m_UVRegion.height == value.height)
                    return;
                m_UVRegion = value;
                MarkVerticesDirty();
            }
        }

        // An unset texture is told apart first: the engine's null test of a plain null asks the engine.
        public override Texture drawTexture
        {
            get { return ReferenceEquals(m_Texture, null) || m_Texture == null ? s_WhiteTexture : m_Texture; }
        }

        // The rect takes the region's size in texels, its anchors collapsed to the minimum anchor.
        public override void SnapToNativeSize()
        {
            Texture drawn = drawTexture;
            if (drawn == null)
                return;
            float w = RegionTexels(drawn.width, m_UVRegion.width);
            float h = RegionTexels(drawn.height, m_UVRegion.height);
            rectTransform.anchorMax = rectTransform.anchorMin;
            rectTransform.sizeDelta = new Vector2(w, h);
        }

        protected override void FillVertices(List<UIVertex> vertexList)
        {
            Texture drawn = drawTexture;
            if (drawn == null)
                return;
            int w = RegionTexels(drawn.width, m_UVRegion.width);
            int h = RegionTexels(drawn.height, m_UVRegion.height);
            vertexList.Clear();
            // 0 / 0 would make the quad NaN.
            if (w == 0 || h == 0)
                return;
            int paddedW = (w & 1) == 0 ? w : w + 1;
            int paddedH = (h & 1) == 0 ? h : h + 1;
            RectTransform rect = rectTransform;
            Vector2 pivot = rect.pivot;
            Rect area = rect.rect;
            float xMin = (0 - pivot.x) * area.width, xMax = ((float)w / paddedW - pivot.x) * area.width;
            float yMin = (0 - pivot.y) * area.height, yMax = ((float)h / paddedH - pivot.y) * area.height;
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.color = color;
            Rect uv = m_UVRegion;
            AppendCorner(vertexList, vertex, xMin, yMin, uv.x, uv.y);
            AppendCorner(vertexList, vertex, xMin, yMax, uv.x, uv.y + uv.height);
            AppendCorner(vertexList, vertex, xMax, yMax, uv.x + uv.width, uv.y + uv.height);
            AppendCorner(vertexList, vertex, xMax, yMin, uv.x + uv.width, uv.y);
        }

        // Halves round to even.
        static int RegionTexels(int textureSize, float share) { return (int)Math.Round(textureSize * share, MidpointRounding.ToEven); }
    }
}
