// Draws a sprite into its rect: stretched (Plain), with its borders kept at their size (NineSlice), tiled at
// its native size (Repeat) or shown in part (Reveal, SpriteGraphic.Reveal.cs). It reports the sprite's sizes
// to layouts and can refuse raycasts on transparent texels (SpriteGraphic.HitTest.cs). Four-number values
// are (left, bottom, right, top) for borders and paddings, (uMin, vMin, uMax, vMax) for UVs and
// (xMin, yMin, xMax, yMax) for drawing rectangles; lengths are rect units unless called sprite pixels.
using System.Collections.Generic;
using NorvoEngine.Sprites;

namespace NorvoEngine.UI
{
    public partial class SpriteGraphic : MaskAwareGraphic, ISerializationCallbackReceiver, ILayoutElement,
                                         ICanvasRaycastFilter
    {
        // Each axis of a repeat holds at most about this many tiles.
        const float kMaxTilesPerAxis = 100f;
        const float kDefaultPixelsPerUnit = 100f;

        [SerializeField] Sprite m_Sprite;
        // Drawn instead of m_Sprite while set (a sprite-swap transition sets it); never stored.
        Sprite m_SubstituteSprite;
        [SerializeField] SpriteDrawMode m_DrawMode = SpriteDrawMode.Plain;
        [SerializeField] bool m_KeepAspect;
        [SerializeField] bool m_DrawCentre = true;
        [SerializeField] RevealShape m_RevealShape = RevealShape.FullSweep;
        [SerializeField] float m_RevealAmount = 1f;
        [SerializeField] bool m_RevealClockwise = true;
        [SerializeField] int m_RevealOrigin;
        [SerializeField] float m_HitAlphaThreshold = 1f;

        // Scratch shared by every instance, so building a mesh allocates nothing; meshes are built one at a
        // time on the main thread.
        static readonly Vector2[] s_EdgePositions = new Vector2[4];
        static readonly Vector2[] s_EdgeUvs = new Vector2[4];
        static readonly Vector2[] s_QuadPositions = new Vector2[4];
        static readonly Vector2[] s_QuadUvs = new Vector2[4];

        protected SpriteGraphic() { }

        public Sprite sprite
        {
            get { return m_Sprite; }
            set
            {
                if (PropertyChangeHelper.SetReferenceIfChanged(ref m_Sprite, value))
                    MarkAllDirty();
            }
        }

        public Sprite substituteSprite
        {
            set
            {
                if (PropertyChangeHelper.SetReferenceIfChanged(ref m_SubstituteSprite, value))
                    MarkAllDirty();
            }
        }

        // What draws, sizes and hit-tests.
        public Sprite displayedSprite { get { return IsSet(m_SubstituteSprite) ? m_SubstituteSprite : m_Sprite; } }

        public SpriteDrawMode drawMode
        {
            get { return m_DrawMode; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_DrawMode, value))
                    MarkVerticesDirty();
            }
        }

        public bool keepAspect
        {
            get { return m_KeepAspect; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_KeepAspect, value))
                    MarkVerticesDirty();
            }
        }

        public bool drawCentre
        {
            get { return m_DrawCentre; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_DrawCentre, value))
                    MarkVerticesDirty();
            }
        }

        // A new shape starts at its origin 0.
        public RevealShape revealShape
        {
            get { return m_RevealShape; }
            set
            {
                if (!PropertyChangeHelper.SetValueIfChanged(ref m_RevealShape, value))
                    return;
                MarkVerticesDirty();
                m_RevealOrigin = 0;
            }
        }

        public float revealAmount
        {
            get { return m_RevealAmount; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_RevealAmount, Mathf.Clamp01(value)))
                    MarkVerticesDirty();
            }
        }

        public bool revealClockwise
        {
            get { return m_RevealClockwise; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_RevealClockwise, value))
                    MarkVerticesDirty();
            }
        }

        public int revealOrigin
        {
            get { return m_RevealOrigin; }
            set
            {
                if (PropertyChangeHelper.SetValueIfChanged(ref m_RevealOrigin, value))
                    MarkVerticesDirty();
            }
        }

        // Read at each raycast: changing it rebuilds nothing.
        public float hitAlphaThreshold
        {
            get { return m_HitAlphaThreshold; }
            set { m_HitAlphaThreshold = value; }
        }

        public override Texture drawTexture
        {
            get
            {
                Sprite shown = displayedSprite;
                return IsSet(shown) ? (Texture)shown.texture : s_WhiteTexture;
            }
        }

        public bool HasNineSliceBorder
        {
            get
            {
                Sprite shown = displayedSprite;
                return IsSet(shown) && shown.border.sqrMagnitude > 0f;
            }
        }

        // Sprite pixels per canvas unit, from the assigned sprite (not the substitute).
        public float spritePixelScale
        {
            get
            {
                float perUnit = IsSet(m_Sprite) ? m_Sprite.pixelsPerUnit : kDefaultPixelsPerUnit;
                Canvas drawing = canvas;
                return perUnit / (drawing != null ? drawing.referencePixelsPerUnit : kDefaultPixelsPerUnit);
            }
        }

        public virtual void OnBeforeSerialize() { }

        // Loaded data may hold an origin its shape has no meaning for, or an amount out of range.
        public virtual void OnAfterDeserialize()
        {
            if (!IsRevealOriginValid(m_RevealShape, m_RevealOrigin))
                m_RevealOrigin = 0;
            m_RevealAmount = Mathf.Clamp01(m_RevealAmount);
        }

        public override void SnapToNativeSize()
        {
            Sprite shown = displayedSprite;
            if (!IsSet(shown))
                return;
            float scale = spritePixelScale;
            Rect size = shown.rect;
            RectTransform rect = rectTransform;
            rect.anchorMax = rect.anchorMin;
            rect.sizeDelta = new Vector2(size.width / scale, size.height / scale);
            MarkAllDirty();
        }

        public virtual void MeasureHorizontal() { }

        public virtual void MeasureVertical() { }

        public virtual float minWidthHint { get { return 0f; } }

        public virtual float preferredWidthHint { get { return PreferredSize(0); } }

        public virtual float flexibleWidthHint { get { return -1f; } }

        public virtual float minHeightHint { get { return 0f; } }

        public virtual float preferredHeightHint { get { return PreferredSize(1); } }

        public virtual float flexibleHeightHint { get { return -1f; } }

        public virtual int hintPriority { get { return 0; } }

        // Sliced and tiled sprites want their minimum size (their borders), the others their whole rect.
        float PreferredSize(int axis)
        {
            Sprite shown = displayedSprite;
            if (!IsSet(shown))
                return 0f;
            Vector2 size = m_DrawMode == SpriteDrawMode.NineSlice || m_DrawMode == SpriteDrawMode.Repeat
                               ? DataUtility.GetMinSize(shown)
                               : shown.rect.size;
            return size[axis] / spritePixelScale;
        }

        protected override void FillVertices(List<UIVertex> vertexList)
        {
            if (!IsSet(displayedSprite))
            {
                base.FillVertices(vertexList);
                return;
            }
            switch (m_DrawMode)
            {
            case SpriteDrawMode.Plain:
                BuildPlainMesh(vertexList, m_KeepAspect);
                break;
            case SpriteDrawMode.NineSlice:
                BuildNineSliceMesh(vertexList);
                break;
            case SpriteDrawMode.Repeat:
                BuildRepeatMesh(vertexList);
                break;
            case SpriteDrawMode.Reveal:
                BuildRevealMesh(vertexList, m_KeepAspect);
                break;
            }
        }

        // The engine's null test of a plain null asks the engine; an unset reference is told apart first.
        static bool IsSet(Object value) { return !ReferenceEquals(value, null) && value != null; }

        UIVertex VertexTemplate()
        {
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.color = color;
            return vertex;
        }

        static void AppendQuad(List<UIVertex> vertexList, UIVertex vertex, float x0, float y0, float x1, float y1,
                               float u0, float v0, float u1, float v1)
        {
            AppendCorner(vertexList, vertex, x0, y0, u0, v0);
            AppendCorner(vertexList, vertex, x0, y1, u0, v1);
            AppendCorner(vertexList, vertex, x1, y1, u1, v1);
            AppendCorner(vertexList, vertex, x1, y0, u1, v0);
        }

        Vector4 OuterUV(Sprite shown) { return IsSet(shown) ? DataUtility.GetOuterUV(shown) : Vector4.zero; }

        // The rect, less the sprite's padding, optionally shrunk to the sprite's aspect about the pivot. A
        // sprite whose rect rounds to no pixels has no drawing rectangle: it draws nothing.
        bool ComputeDrawRect(bool keep, out Vector4 drawRect)
        {
            drawRect = Vector4.zero;
            Sprite shown = displayedSprite;
            Vector4 padding = IsSet(shown) ? DataUtility.GetPadding(shown) : Vector4.zero;
            Vector2 size = IsSet(shown) ? shown.rect.size : Vector2.zero;
            Rect r = GetPixelSnappedRect();
            float w = Mathf.RoundToInt(size.x), h = Mathf.RoundToInt(size.y);
            if (w == 0f || h == 0f)
                return false;
            Vector4 f = new Vector4(padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h);
            if (keep && size.sqrMagnitude > 0f)
            {
                float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
                if (spriteRatio > rectRatio)
                {
                    float oldHeight = r.height;
                    r.height = r.width * (1f / spriteRatio);
                    r.y += (oldHeight - r.height) * rectTransform.pivot.y;
                }
                else
                {
                    float oldWidth = r.width;
                    r.width = r.height * spriteRatio;
                    r.x += (oldWidth - r.width) * rectTransform.pivot.x;
                }
            }
            drawRect = new Vector4(r.x + r.width * f.x, r.y + r.height * f.y, r.x + r.width * f.z, r.y + r.height * f.w);
            return true;
        }

        void BuildPlainMesh(List<UIVertex> vertexList, bool keep)
        {
            Vector4 d;
            if (!ComputeDrawRect(keep, out d))
                return;
            Vector4 uv = OuterUV(displayedSprite);
            AppendQuad(vertexList, VertexTemplate(), d.x, d.y, d.z, d.w, uv.x, uv.y, uv.z, uv.w);
        }

        // Borders wider than the rect shrink by one factor on their axis until they meet.
        static Vector4 FitBordersToRect(Vector4 border, Rect rect)
        {
            for (int axis = 0; axis < 2; ++axis)
            {
                float size = axis == 0 ? rect.width : rect.height;
                float sum = border[axis] + border[axis + 2];
                if (size < sum && sum != 0f)
                {
                    float factor = size / sum;
                    border[axis] *= factor;
                    border[axis + 2] *= factor;
                }
            }
            return border;
        }

        void BuildNineSliceMesh(List<UIVertex> vertexList)
        {
            if (!HasNineSliceBorder)
            {
                BuildPlainMesh(vertexList, false);
                return;
            }
            Sprite shown = displayedSprite;
            Vector4 outer = DataUtility.GetOuterUV(shown), inner = DataUtility.GetInnerUV(shown);
            float scale = spritePixelScale;
            Rect r = GetPixelSnappedRect();
            Vector4 border = FitBordersToRect(shown.border / scale, r);
            Vector4 padding = DataUtility.GetPadding(shown) / scale;

            s_EdgePositions[0] = new Vector2(padding.x, padding.y);
            s_EdgePositions[3] = new Vector2(r.width - padding.z, r.height - padding.w);
            s_EdgePositions[1] = new Vector2(border.x, border.y);
            s_EdgePositions[2] = new Vector2(r.width - border.z, r.height - border.w);
            for (int i = 0; i < 4; ++i)
                s_EdgePositions[i] += new Vector2(r.x, r.y);
            s_EdgeUvs[0] = new Vector2(outer.x, outer.y);
            s_EdgeUvs[1] = new Vector2(inner.x, inner.y);
            s_EdgeUvs[2] = new Vector2(inner.z, inner.w);
            s_EdgeUvs[3] = new Vector2(outer.z, outer.w);

            UIVertex vertex = VertexTemplate();
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                {
                    if (!m_DrawCentre && x == 1 && y == 1)
                        continue;
                    AppendQuad(vertexList, vertex, s_EdgePositions[x].x, s_EdgePositions[y].y, s_EdgePositions[x + 1].x,
                               s_EdgePositions[y + 1].y, s_EdgeUvs[x].x, s_EdgeUvs[y].y, s_EdgeUvs[x + 1].x,
                               s_EdgeUvs[y + 1].y);
                }
        }
    }
}
