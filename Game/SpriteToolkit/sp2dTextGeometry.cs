using NorvoEngine;

namespace SpriteToolkit
{
    // Lays text out for text meshes and the static batcher: measures it, places one quad per visible
    // character in a fixed number of slots, aligns lines to the anchor, applies kerning and spacing, and
    // reads the inline style codes. Lengths are font units times the settings' scale; y grows upwards
    // and lines go down. The shared parameters and the style state make it main-thread only.
    public static partial class sp2dTextGeometry
    {
        public static sp2dTextGeometryParams sharedParams = new sp2dTextGeometryParams();
        // Vertex colour per glyph channel of a channel-packed font.
        public static Color32[] channelMasks = { new Color32(0, 0, 255, 0), new Color32(0, 255, 0, 0),
                                                 new Color32(255, 0, 0, 0), new Color32(0, 0, 0, 255) };
        static readonly Color32 kWhite = new Color32(255, 255, 255, 255);
        static readonly Color32 kClear = new Color32(0, 0, 0, 0);
        // Stands in for a glyph a malformed font does not have.
        static readonly sp2dFontChar kNoGlyph = new sp2dFontChar();

        public static sp2dTextGeometryParams SetParams(sp2dTextMeshSettings settings, sp2dBitmapFont font, string text)
        {
            sharedParams.settings = settings;
            sharedParams.font = font;
            sharedParams.text = text ?? "";
            return sharedParams;
        }

        static sp2dFontChar Glyph(sp2dBitmapFont font, int code) { return font.GetChar(code) ?? kNoGlyph; }

        static float LineStep(sp2dTextGeometryParams p) { return (p.font.lineHeight + p.settings.lineSpacing) * p.settings.scale.y; }

        static float PenStep(sp2dTextGeometryParams p, sp2dFontChar glyph)
        {
            return (glyph.advance + p.settings.characterSpacing) * p.settings.scale.x;
        }

        static float Kerning(sp2dTextGeometryParams p, string text, int i)
        {
            if (!p.settings.kerningEnabled || i >= text.Length - 1)
                return 0f;
            return p.font.GetKerning(text[i], text[i + 1]) * p.settings.scale.x;
        }

        // (width >= 0, height <= 0) of the text as drawn, up to maxCharacters characters.
        public static Vector2 MeasureText(string text, sp2dTextGeometryParams p)
        {
            float maxWidth = 0f, x = 0f, y = 0f, step = LineStep(p);
            int drawn = 0;
            bool skip = false;
            text = text ?? "";
            for (int i = 0; i < text.Length && drawn < p.settings.maxCharacters; ++i)
            {
                if (skip)
                {
                    skip = false;
                    continue;
                }
                char c = text[i];
                if (c == '\n')
                {
                    maxWidth = Mathf.Max(x, maxWidth);
                    x = 0f;
                    y -= step;
                    continue;
                }
                if (p.settings.inlineStyles && c == '^' && i + 1 < text.Length)
                {
                    if (text[i + 1] == '^')
                        skip = true;
                    else
                    {
                        i += sp2dTextMesh.GetStyleCodeLength(text[i + 1]);
                        continue;
                    }
                }
                x += PenStep(p, Glyph(p.font, c)) + Kerning(p, text, i);
                ++drawn;
            }
            maxWidth = Mathf.Max(x, maxWidth);
            y -= step;
            return new Vector2(maxWidth, y);
        }

        public static float YAnchorOffset(float height, sp2dTextGeometryParams p)
        {
            float step = LineStep(p);
            switch (p.settings.anchor / 3)
            {
            case 0: return -step;
            case 1: return SnapToTexel(-height / 2f - step, p.font.texelSize.y * p.settings.scale.y, p);
            case 2: return -height - step;
            default: return -step;
            }
        }

        public static float XAnchorOffset(float width, sp2dTextGeometryParams p)
        {
            switch (p.settings.anchor % 3)
            {
            case 1: return SnapToTexel(-width / 2f, p.font.texelSize.x * p.settings.scale.x, p);
            case 2: return -width;
            default: return 0f;
            }
        }

        // Centred anchors land on whole texels for fonts of format 2 on.
        static float SnapToTexel(float value, float texel, sp2dTextGeometryParams p)
        {
            if (p.font.formatVersion < 2 || texel == 0f)
                return value;
            return Mathf.Floor(value / texel) * texel;
        }

        public static void AlignLine(Vector3[] positions, int vertexOffset, int firstSlot, int endSlot, float dx)
        {
            for (int v = vertexOffset + 4 * firstSlot; v < vertexOffset + 4 * endSlot; ++v)
                positions[v].x += dx;
        }

        public static void GetTextMeshSizes(sp2dTextGeometryParams p, out int vertexCount, out int indexCount)
        {
            vertexCount = 4 * p.settings.maxCharacters;
            indexCount = 6 * p.settings.maxCharacters;
        }

        // Fills the slots from vertexOffset on; slots past the text become degenerate quads at the origin.
        // Returns the number of slots the text used.
        public static int FillTextData(Vector3[] positions, Vector2[] uvs, Vector2[] uv2s, Color32[] colors, int vertexOffset,
                                       sp2dTextGeometryParams p)
        {
            sp2dTextMeshSettings settings = p.settings;
            sp2dBitmapFont font = p.font;
            string text = p.text ?? "";
            styleTopColor = styleBottomColor = kWhite;
            gradientOffset = settings.gradientIndex / (float)Mathf.Max(font.gradientCount, 1);
            styleGradientCount = font.gradientCount;
            bool gradient = font.hasGradientTexture && uv2s != null;

            Vector2 size = MeasureText(text, p);
            float yAnchor = YAnchorOffset(size.y, p), step = LineStep(p);
            float x = 0f, y = 0f;
            int slot = 0, lineStart = 0;
            for (int i = 0; i < text.Length && slot < settings.maxCharacters; ++i)
            {
                int code = font.ResolveCode(text[i]);
                if (text[i] == '^')
                    code = '^';
                if (code == '\n')
                {
                    if (lineStart != slot)
                        AlignLine(positions, vertexOffset, lineStart, slot, XAnchorOffset(x, p));
                    lineStart = slot;
                    x = 0f;
                    y -= step;
                    continue;
                }
                if (settings.inlineStyles && code == '^')
                {
                    if (i + 1 < text.Length && text[i + 1] == '^')
                        ++i;
                    else
                    {
                        i += HandleStyleCode(text.Substring(i + 1));
                        continue;
                    }
                }
                sp2dFontChar glyph = Glyph(font, code);
                int k = vertexOffset + 4 * slot;
                float left = x + glyph.corner0.x * settings.scale.x, right = x + glyph.corner1.x * settings.scale.x;
                float top = yAnchor + y + glyph.corner0.y * settings.scale.y;
                float bottom = yAnchor + y + glyph.corner1.y * settings.scale.y;
                positions[k] = new Vector3(left, top, 0);
                positions[k + 1] = new Vector3(right, top, 0);
                positions[k + 2] = new Vector3(left, bottom, 0);
                positions[k + 3] = new Vector3(right, bottom, 0);
                Vector3 tc0 = glyph.texCoord0, tc1 = glyph.texCoord1;
                if (glyph.rotated)
                {
                    uvs[k] = new Vector2(tc1.x, tc1.y);
                    uvs[k + 1] = new Vector2(tc1.x, tc0.y);
                    uvs[k + 2] = new Vector2(tc0.x, tc1.y);
                    uvs[k + 3] = new Vector2(tc0.x, tc0.y);
                }
                else
                {
                    uvs[k] = new Vector2(tc0.x, tc0.y);
                    uvs[k + 1] = new Vector2(tc1.x, tc0.y);
                    uvs[k + 2] = new Vector2(tc0.x, tc1.y);
                    uvs[k + 3] = new Vector2(tc1.x, tc1.y);
                }
                if (gradient)
                    for (int j = 0; j < 4; ++j)
                    {
                        Vector2 g = glyph.gradientTexCoords != null && j < glyph.gradientTexCoords.Length
                                        ? glyph.gradientTexCoords[j]
                                        : Vector2.zero;
                        uv2s[k + j] = new Vector2(g.x + gradientOffset, g.y);
                    }
                if (font.packedChannels)
                {
                    Color32 mask = channelMasks[Mathf.Clamp(glyph.channel, 0, 3)];
                    colors[k] = colors[k + 1] = colors[k + 2] = colors[k + 3] = mask;
                }
                else
                {
                    colors[k] = colors[k + 1] = styleTopColor;
                    colors[k + 2] = colors[k + 3] = styleBottomColor;
                }
                x += PenStep(p, glyph) + Kerning(p, text, i);
                ++slot;
            }
            if (lineStart != slot)
                AlignLine(positions, vertexOffset, lineStart, slot, XAnchorOffset(x, p));
            for (int s = slot; s < settings.maxCharacters; ++s)
            {
                int k = vertexOffset + 4 * s;
                for (int j = 0; j < 4; ++j)
                {
                    positions[k + j] = Vector3.zero;
                    uvs[k + j] = Vector2.zero;
                    if (gradient)
                        uv2s[k + j] = Vector2.zero;
                    colors[k + j] = font.packedChannels ? kClear : (j < 2 ? styleTopColor : styleBottomColor);
                }
            }
            return slot;
        }

        public static void SetTextMeshIndices(int[] indices, int indexOffset, int vertexStart, sp2dTextGeometryParams p)
        {
            for (int s = 0; s < p.settings.maxCharacters; ++s)
            {
                int i = indexOffset + 6 * s, v = vertexStart + 4 * s;
                indices[i] = v;
                indices[i + 1] = v + 1;
                indices[i + 2] = v + 3;
                indices[i + 3] = v + 2;
                indices[i + 4] = v;
                indices[i + 5] = v + 3;
            }
        }
    }
}
