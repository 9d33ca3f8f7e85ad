using NorvoEngine;
using World;

namespace SpriteToolkit
{
    // The text mesh's buffers and mesh: the full build, the queued update, the tint pass, and the
    // measuring and pixel-size helpers built on the text geometry.
    public partial class sp2dTextMesh
    {
        // Meshes the toolkit makes for itself are not saved with the scene.
        const HideFlags kOwnMeshFlags = HideFlags.DontSave;

        public Vector3[] vertices;
        public Vector2[] uvs;
        public Vector2[] uv2s;
        public Color32[] colors;
        public Color32[] untintedColors;
        // Not copied with the component: a copy of a built text builds a mesh of its own.
        [System.NonSerialized] public Mesh mesh;
        MeshFilter meshFilter;
        // The triangles' buffer, kept for the next full build.
        [System.NonSerialized] int[] indexBuffer;

        static T[] Sized<T>(T[] buffer, int length) { return buffer != null && buffer.Length == length ? buffer : new T[length]; }

        public void Initialize()
        {
            UpgradeData();
            if (settings.font)
                fontInstance = settings.font.GetEffectiveInstance();
            dirtyFlags = DirtyBuffers;
            if (settings.font)
            {
                Build();
                UpdateMaterial();
            }
            dirtyFlags = 0;
        }

        public void ReleaseMesh()
        {
            if (!meshFilter)
                meshFilter = GetComponent<MeshFilter>();
            if (meshFilter)
                mesh = meshFilter.sharedMesh;
            if (mesh)
            {
                Object.DestroyImmediate(mesh, true);
                if (meshFilter)
                    meshFilter.mesh = null;
            }
        }

        sp2dTextGeometryParams GeometryParams() { return sp2dTextGeometry.SetParams(settings, fontInstance, formattedText); }

        public void Build()
        {
            if (!fontInstance || ((dirtyFlags & DirtyBuffers) == 0 && mesh))
                return;
            fontInstance.InitDictionary();
            UpdateFormattedText();
            int vertexCount, indexCount;
            sp2dTextGeometryParams p = GeometryParams();
            sp2dTextGeometry.GetTextMeshSizes(p, out vertexCount, out indexCount);
            // Buffers of the right size are built into again: the geometry writes every slot of them.
            vertices = Sized(vertices, vertexCount);
            uvs = Sized(uvs, vertexCount);
            Color32[] untinted = untintedColors;
            untintedColors = Sized(untintedColors, vertexCount);
            // The tint pass needs a buffer of its own, not the untinted one a packed font shared.
            if (!fontInstance.packedChannels)
                colors = Sized(colors == untinted ? null : colors, vertexCount);
            uv2s = fontInstance.hasGradientTexture ? Sized(uv2s, vertexCount) : null;
            int[] indices = indexBuffer = Sized(indexBuffer, indexCount);
            sp2dTextGeometry.FillTextData(vertices, uvs, uv2s, untintedColors, 0, p);
            if (fontInstance.packedChannels)
                colors = untintedColors;
            else
                TintColors();
            sp2dTextGeometry.SetTextMeshIndices(indices, 0, 0, p);
            if (!mesh)
            {
                if (!meshFilter)
                    meshFilter = GetComponent<MeshFilter>();
                mesh = new Mesh();
                mesh.MarkDynamic();
                mesh.hideFlags = kOwnMeshFlags;
                if (meshFilter)
                    meshFilter.mesh = mesh;
            }
            else
            {
                mesh.Clear();
            }
            mesh.vertices = vertices;
            mesh.uv = uvs;
            if (fontInstance.hasGradientTexture)
                mesh.uv2 = uv2s;
            mesh.triangles = indices;
            mesh.colors32 = colors;
            UpdateBounds();
            dirtyFlags = 0;
        }

        void UpdateBounds()
        {
            mesh.RecalculateBounds();
            mesh.bounds = sp2dBaseSprite.MeshBoundsForSortingOrder(mesh.bounds, settings.sortingOrder);
        }

        // Settings colours times the geometry's colours, top two vertices of each quad with color, the
        // lower two with color2 when the gradient is on; premultiplied by alpha for such fonts.
        void TintColors()
        {
            Color32 top = settings.color;
            Color32 bottom = settings.gradientEnabled ? settings.color2 : settings.color;
            bool premultiply = fontInstance.premultipliedAlpha;
            for (int i = 0; i < colors.Length; ++i)
            {
                Color32 c = i % 4 > 1 ? bottom : top;
                Color32 u = untintedColors[i];
                int a = c.a * u.a / 255;
                int r = c.r * u.r / 255, g = c.g * u.g / 255, b = c.b * u.b / 255;
                if (premultiply)
                {
                    r = r * a / 255;
                    g = g * a / 255;
                    b = b * a / 255;
                }
                colors[i] = new Color32((byte)r, (byte)g, (byte)b, (byte)a);
            }
        }

        // What the update queue runs: a colour-only change does no layout.
        public void ApplyPendingChanges()
        {
            RefreshFontInstance();
            if (!fontInstance)
                return;
            fontInstance.InitDictionary();
            if ((dirtyFlags & DirtyBuffers) != 0 || !mesh || vertices == null)
            {
                dirtyFlags |= DirtyBuffers;
                Build();
                dirtyFlags = 0;
                return;
            }
            if ((dirtyFlags & DirtyText) != 0)
            {
                UpdateFormattedText();
                if (fontInstance.hasGradientTexture && (uv2s == null || uv2s.Length != vertices.Length))
                    uv2s = new Vector2[vertices.Length];
                sp2dTextGeometry.FillTextData(vertices, uvs, uv2s, untintedColors, 0, GeometryParams());
                mesh.vertices = vertices;
                mesh.uv = uvs;
                if (fontInstance.hasGradientTexture)
                    mesh.uv2 = uv2s;
                if (fontInstance.packedChannels)
                {
                    colors = untintedColors;
                    mesh.colors32 = colors;
                }
                // Inline colours change the untinted colours: tint again below.
                if (settings.inlineStyles)
                    dirtyFlags |= DirtyColors;
                UpdateBounds();
            }
            if (settings.font && !settings.font.packedChannels && (dirtyFlags & DirtyColors) != 0)
            {
                if (colors == untintedColors)
                    colors = new Color32[untintedColors.Length];
                TintColors();
                mesh.colors32 = colors;
            }
            dirtyFlags = 0;
        }

        public Vector2 MeasureString(string text)
        {
            RefreshFontInstance();
            if (!fontInstance)
                return Vector2.zero;
            return sp2dTextGeometry.MeasureText(text, sp2dTextGeometry.SetParams(settings, fontInstance, text));
        }

        public Bounds EstimateBoundsForString(string text)
        {
            UpgradeData();
            RefreshFontInstance();
            if (!fontInstance)
                return new Bounds(Vector3.zero, Vector3.zero);
            string wrapped = FormatText(text);
            sp2dTextGeometryParams p = sp2dTextGeometry.SetParams(settings, fontInstance, wrapped);
            Vector2 size = sp2dTextGeometry.MeasureText(wrapped, p);
            float x0 = sp2dTextGeometry.XAnchorOffset(size.x, p), y0 = sp2dTextGeometry.YAnchorOffset(size.y, p);
            float lineStep = (fontInstance.lineHeight + settings.lineSpacing) * settings.scale.y;
            return new Bounds(new Vector3(x0 + size.x * 0.5f, y0 + size.y * 0.5f + lineStep, 0),
                              new Vector3(size.x, -size.y, 0));
        }

        public int CountVisibleCharacters()
        {
            UpgradeData();
            RefreshFontInstance();
            if ((dirtyFlags & (DirtyText | DirtyBuffers)) != 0)
                UpdateFormattedText();
            string text = formattedText ?? "";
            int count = 0;
            for (int i = 0; i < text.Length; ++i)
            {
                int code = text[i] == '^' || !fontInstance ? text[i] : fontInstance.ResolveCode(text[i]);
                if (code == '\n')
                    continue;
                if (settings.inlineStyles && code == '^' && i + 1 < text.Length)
                {
                    if (text[i + 1] == '^')
                    {
                        ++count;
                        ++i;
                    }
                    else
                    {
                        i += GetStyleCodeLength(text[i + 1]);
                    }
                    continue;
                }
                ++count;
            }
            return count;
        }

        public int CountDrawnCharacters() { return Mathf.Min(CountVisibleCharacters(), settings.maxCharacters); }

        // Scales the text so one font texel covers one screen pixel of the camera that renders it.
        public void ScaleToPixelSize()
        {
            UpgradeData();
            RefreshFontInstance();
            float s = 1f;
            GameCamera gameCamera = GameCamera.FindByLayer(gameObject.layer);
            if (gameCamera)
            {
                if (fontInstance && fontInstance.formatVersion < 1)
                    Debug.LogError("Text mesh '" + name + "': its font is too old for pixel-perfect sizing; rebuild it");
                float dz = transform.position.z - gameCamera.transform.position.z;
                s = gameCamera.GetSizeAtDistance(dz) * (fontInstance ? fontInstance.inverseOrthoSize * fontInstance.targetHalfHeight : 1f);
            }
            else if (Camera.main)
            {
                Camera main = Camera.main;
                if (main.orthographic)
                    s = main.orthographicSize;
                else
                    s = sp2dPixelScaleHelper.PerspectiveHalfHeight(main.fieldOfView, transform.position.z - main.transform.position.z);
                s *= fontInstance ? fontInstance.inverseOrthoSize : 1f;
            }
            Vector3 scale = settings.scale;
            SetScale(new Vector3(Sign(scale.x) * s, Sign(scale.y) * s, Sign(scale.z) * s));
        }

        static float Sign(float value) { return value < 0f ? -1f : 1f; }
    }
}
