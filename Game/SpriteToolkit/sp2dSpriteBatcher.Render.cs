using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // The combined render mesh: counts first, so the combined arrays are allocated once at their final size.
    public partial class sp2dSpriteBatcher
    {
        sp2dTextGeometryParams TextParams(sp2dBatchedSprite entry)
        {
            sp2dTextMeshSettings settings = textSettings[entry.textIndex];
            return sp2dTextGeometry.SetParams(settings, settings.font.GetEffectiveInstance(), entry.formattedText);
        }

        void GetCounts(sp2dBatchedSprite entry, out int vertices, out int indices)
        {
            vertices = indices = 0;
            sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
            switch (entry.type)
            {
            case sp2dBatchedSprite.Type.Sprite:
                if (definition != null)
                    sp2dSpriteGeometry.GetSpriteGeometryCounts(out vertices, out indices, definition);
                break;
            case sp2dBatchedSprite.Type.TiledSprite:
                if (definition != null)
                    sp2dSpriteGeometry.GetTiledSpriteGeometryCounts(out vertices, out indices, definition,
                                                                    entry.dimensions);
                break;
            case sp2dBatchedSprite.Type.SlicedSprite:
                if (definition != null)
                    sp2dSpriteGeometry.GetSlicedSpriteGeometryCounts(
                        out vertices, out indices, definition, entry.CheckFlag(sp2dBatchedSprite.Flags.SlicedBorderOnly));
                break;
            case sp2dBatchedSprite.Type.ClippedSprite:
                if (definition != null)
                    sp2dSpriteGeometry.GetClippedSpriteGeometryCounts(out vertices, out indices, definition);
                break;
            case sp2dBatchedSprite.Type.TextMesh:
                sp2dTextGeometry.GetTextMeshSizes(TextParams(entry), out vertices, out indices);
                break;
            }
        }

        void BuildRenderMesh()
        {
            bool needNormals = false, needTangents = false, needUv2 = false;
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                    continue;
                sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
                if (definition != null && entry.type != sp2dBatchedSprite.Type.TextMesh)
                {
                    needNormals |= definition.normals != null && definition.normals.Length > 0;
                    needTangents |= definition.tangents != null && definition.tangents.Length > 0;
                }
                if (entry.type == sp2dBatchedSprite.Type.TextMesh)
                {
                    sp2dBitmapFont font = textSettings[entry.textIndex].font.GetEffectiveInstance();
                    needUv2 |= font && font.hasGradientTexture;
                }
            }
            var vertexCounts = new List<int>();
            var indexCounts = new List<int>();
            int total = 0;
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                    break;
                int n, m;
                GetCounts(entry, out n, out m);
                vertexCounts.Add(n);
                indexCounts.Add(m);
                total += n;
            }
            var positions = new Vector3[total];
            var colors = new Color32[total];
            var uvs = new Vector2[total];
            Vector2[] uv2s = needUv2 ? new Vector2[total] : null;
            Vector3[] normals = needNormals ? new Vector3[total] : null;
            Vector4[] tangents = needTangents ? new Vector4[total] : null;
            Matrix4x4 s = ScaleMatrix();
            bool flatten = CheckFlag(Flags.FlattenDepth);

            var runMaterials = new List<Material>();
            var runIndices = new List<List<int>>();
            bool runOpen = false;
            Material runMaterial = null;
            List<int> run = null;
            int vertexStart = 0;
            for (int k = 0; k < vertexCounts.Count; ++k)
            {
                sp2dBatchedSprite entry = batchedSprites[k];
                int n = vertexCounts[k], m = indexCounts[k];
                Material material = GetMaterial(entry);
                if (!runOpen || material != runMaterial)
                {
                    if (runOpen)
                    {
                        runMaterials.Add(runMaterial);
                        runIndices.Add(run);
                    }
                    runOpen = true;
                    runMaterial = material;
                    run = new List<int>();
                }
                var entryPositions = new Vector3[n];
                var entryUvs = new Vector2[n];
                var entryColors = new Color32[n];
                var entryUv2s = needUv2 ? new Vector2[n] : null;
                var entryNormals = needNormals ? new Vector3[n] : null;
                var entryTangents = needTangents ? new Vector4[n] : null;
                var entryIndices = new int[m];
                Vector3 centre, extents;
                FillEntry(entry, entryPositions, entryUvs, entryUv2s, entryColors, entryNormals, entryTangents,
                          entryIndices, vertexStart, out centre, out extents);
                entry.cachedColliderCenter = centre;
                entry.cachedColliderExtents = extents;
                if (n > 0 && entry.type != sp2dBatchedSprite.Type.TextMesh)
                {
                    bool premultiply = entry.spriteCollection && entry.spriteCollection.premultipliedAlpha;
                    sp2dSpriteGeometry.SetSpriteColors(entryColors, 0, n, entry.color, premultiply);
                }
                Matrix4x4 placed = s * entry.relativeMatrix;
                for (int i = 0; i < n; ++i)
                {
                    int v = vertexStart + i;
                    Vector3 p = placed.MultiplyPoint(Vector3.Scale(entryPositions[i], entry.baseScale));
                    if (flatten)
                        p.z = 0;
                    positions[v] = p;
                    uvs[v] = entryUvs[i];
                    if (needUv2)
                        uv2s[v] = entryUv2s[i];
                    colors[v] = entryColors[i];
                    // Normals turn by the entry's own rotation only.
                    if (needNormals)
                        normals[v] = entry.rotation * entryNormals[i];
                    if (needTangents)
                    {
                        Vector4 t = entryTangents[i];
                        Vector3 turned = entry.rotation * new Vector3(t.x, t.y, t.z);
                        tangents[v] = new Vector4(turned.x, turned.y, turned.z, t.w);
                    }
                }
                run.AddRange(entryIndices);
                vertexStart += n;
            }
            if (runOpen)
            {
                runMaterials.Add(runMaterial);
                runIndices.Add(run);
            }
            if (mesh)
            {
                mesh.vertices = positions;
                mesh.uv = uvs;
                if (needUv2)
                    mesh.uv2 = uv2s;
                mesh.colors32 = colors;
                if (needNormals)
                    mesh.normals = normals;
                if (needTangents)
                    mesh.tangents = tangents;
                mesh.subMeshCount = runIndices.Count;
                for (int i = 0; i < runIndices.Count; ++i)
                    mesh.SetTriangles(runIndices[i].ToArray(), i);
                mesh.RecalculateBounds();
            }
            Renderer renderer = GetComponent<Renderer>();
            if (renderer)
                renderer.sharedMaterials = runMaterials.ToArray();
        }

        void FillEntry(sp2dBatchedSprite entry, Vector3[] positions, Vector2[] uvs, Vector2[] uv2s, Color32[] colors,
                       Vector3[] normals, Vector4[] tangents, int[] indices, int vertexStart, out Vector3 centre,
                       out Vector3 extents)
        {
            centre = extents = Vector3.zero;
            sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
            float offsetZ = entry.boxColliderZ.x, extentZ = entry.boxColliderZ.y;
            switch (entry.type)
            {
            case sp2dBatchedSprite.Type.Sprite:
                if (definition == null)
                    return;
                sp2dSpriteGeometry.SetSpriteGeometry(positions, uvs, normals, tangents, 0, definition, Vector3.one);
                sp2dSpriteGeometry.SetSpriteIndices(indices, 0, vertexStart, definition);
                break;
            case sp2dBatchedSprite.Type.TiledSprite:
                if (definition == null)
                    return;
                sp2dSpriteGeometry.SetTiledSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                          Vector3.one, entry.dimensions, entry.anchor, offsetZ, extentZ);
                sp2dSpriteGeometry.SetTiledSpriteIndices(indices, 0, vertexStart, definition, entry.dimensions);
                break;
            case sp2dBatchedSprite.Type.SlicedSprite:
                if (definition == null)
                    return;
                bool borderOnly = entry.CheckFlag(sp2dBatchedSprite.Flags.SlicedBorderOnly);
                sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                           Vector3.one, entry.dimensions, entry.rectMin, entry.rectMax,
                                                           entry.anchor, offsetZ, extentZ);
                sp2dSpriteGeometry.SetSlicedSpriteIndices(indices, 0, vertexStart, definition, borderOnly);
                break;
            case sp2dBatchedSprite.Type.ClippedSprite:
                if (definition == null)
                    return;
                sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out centre, out extents, definition,
                                                            Vector3.one, entry.rectMin, entry.rectMax, offsetZ, extentZ);
                sp2dSpriteGeometry.SetClippedSpriteIndices(indices, 0, vertexStart, definition);
                break;
            case sp2dBatchedSprite.Type.TextMesh:
                sp2dTextMeshSettings settings = textSettings[entry.textIndex];
                sp2dBitmapFont font = settings.font.GetEffectiveInstance();
                sp2dTextGeometryParams p = TextParams(entry);
                sp2dTextGeometry.FillTextData(positions, uvs, uv2s, colors, 0, p);
                if (!font.packedChannels)
                    TintText(colors, settings, font.premultipliedAlpha);
                sp2dTextGeometry.SetTextMeshIndices(indices, 0, vertexStart, p);
                break;
            }
        }

        // The text's colours, top over the first two corners of each glyph quad and bottom over the others.
        public static void TintText(Color32[] colors, sp2dTextMeshSettings settings, bool premultiplied)
        {
            Color32 top = settings.color;
            Color32 bottom = settings.gradientEnabled ? settings.color2 : settings.color;
            for (int i = 0; i < colors.Length; ++i)
            {
                Color32 c = i % 4 < 2 ? top : bottom, v = colors[i];
                int r = v.r * c.r / 255, g = v.g * c.g / 255, b = v.b * c.b / 255, a = v.a * c.a / 255;
                if (premultiplied)
                {
                    r = r * a / 255;
                    g = g * a / 255;
                    b = b * a / 255;
                }
                colors[i] = new Color32((byte)r, (byte)g, (byte)b, (byte)a);
            }
        }
    }
}
