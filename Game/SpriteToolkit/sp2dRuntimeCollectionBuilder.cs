using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // Makes a complete sprite collection at run time from one texture: one material of the sprite shader
    // and one single-quad definition per rectangular region (texture pixels, y downwards). Arguments are
    // checked before anything is made: bad input is logged and answered with null.
    public static class sp2dRuntimeCollectionBuilder
    {
        public const string kShaderName = "Sprites/Default";
        public const string kDefaultSpriteName = "Sprite";
        public const string kObjectName = "Runtime Sprite Collection";
        // Moves u inward and v outward by a thousandth of a pixel so that edges never sample a neighbour.
        const float kNudge = 0.001f;

        public static sp2dSpriteCollectionData CreateFromTexture(Texture texture, sp2dCollectionSizeSettings size,
                                                                 Rect region, Vector2 anchor)
        {
            return CreateFromTexture(texture, size, new string[] { kDefaultSpriteName }, new Rect[] { region },
                                     new Vector2[] { anchor });
        }

        public static sp2dSpriteCollectionData CreateFromTexture(Texture texture, sp2dCollectionSizeSettings size,
                                                                 string[] names, Rect[] regions, Vector2[] anchors)
        {
            if (!texture)
            {
                Debug.LogError("Runtime sprite collection: no texture");
                return null;
            }
            return CreateFromTexture(texture, size, new Vector2(texture.width, texture.height), names, regions, null,
                                     anchors, null);
        }

        public static sp2dSpriteCollectionData CreateFromTexture(Texture texture, sp2dCollectionSizeSettings size,
                                                                 Vector2 textureSize, string[] names, Rect[] regions,
                                                                 Rect[] trimmedRects, Vector2[] anchors,
                                                                 bool[] rotated)
        {
            return CreateFromTexture(null, texture, size, textureSize, names, regions, trimmedRects, anchors, rotated);
        }

        public static sp2dSpriteCollectionData CreateFromTexture(GameObject parent, Texture texture,
                                                                 sp2dCollectionSizeSettings size, Vector2 textureSize,
                                                                 string[] names, Rect[] regions, Rect[] trimmedRects,
                                                                 Vector2[] anchors, bool[] rotated)
        {
            string problem = CheckArguments(size, textureSize, names, regions, trimmedRects, anchors, rotated);
            if (problem != null)
            {
                Debug.LogError("Runtime sprite collection not made: " + problem);
                return null;
            }
            GameObject target = parent ? parent : new GameObject(kObjectName);
            var collection = target.AddComponent<sp2dSpriteCollectionData>();
            collection.managed = true;
            collection.version = 3;
            collection.inverseOrthoSize = 1.0f / size.GetOrthoSize();
            collection.targetHalfHeight = size.GetTargetHeight() * 0.5f;
            collection.premultipliedAlpha = false;

            var material = new Material(Shader.Find(kShaderName));
            material.mainTexture = texture;
            collection.primaryMaterial = material;
            collection.materials = new Material[] { material };
            collection.sourceTextures = new Texture[] { texture };
            collection.buildStamp = Random.Range(0, 2147483647);

            float scale = 2.0f * size.GetOrthoSize() / size.GetTargetHeight();
            collection.definitions = new sp2dSpriteDefinition[regions.Length];
            for (int i = 0; i < regions.Length; ++i)
            {
                bool turned = rotated != null && rotated[i];
                Rect trimmed = trimmedRects != null ? trimmedRects[i] : DefaultTrimmedRect(regions[i], turned);
                collection.definitions[i] = CreateDefinition(names[i], textureSize.x, textureSize.y, scale, regions[i],
                                                             trimmed, anchors[i], turned);
            }
            foreach (sp2dSpriteDefinition definition in collection.definitions)
                definition.material = material;
            return collection;
        }

        static string CheckArguments(sp2dCollectionSizeSettings size, Vector2 textureSize, string[] names,
                                     Rect[] regions, Rect[] trimmedRects, Vector2[] anchors, bool[] rotated)
        {
            if (size == null)
                return "no size settings";
            if (!(size.GetOrthoSize() != 0f && size.GetTargetHeight() != 0f))
                return "the size settings give no unit per pixel";
            if (!(textureSize.x > 0f && textureSize.y > 0f))
                return "the texture size " + textureSize.x + " x " + textureSize.y + " is empty";
            if (regions == null || names == null || anchors == null)
                return "no regions, names or anchors";
            if (names.Length < regions.Length || anchors.Length < regions.Length ||
                (trimmedRects != null && trimmedRects.Length < regions.Length) ||
                (rotated != null && rotated.Length < regions.Length))
                return regions.Length + " regions but fewer names, anchors, trimmed rectangles or rotated flags";
            return null;
        }

        // The whole region as displayed: a rotated region shows its height across.
        static Rect DefaultTrimmedRect(Rect region, bool rotated)
        {
            return rotated ? new Rect(0, 0, region.height, region.width) : new Rect(0, 0, region.width, region.height);
        }

        public static sp2dSpriteDefinition CreateDefinition(string name, float textureWidth, float textureHeight,
                                                            float scale, Rect region, Rect trimmed, Vector2 anchor,
                                                            bool rotated)
        {
            float x = region.x, y = region.y, w = region.width, h = region.height;
            float uLeft = (x + kNudge) / textureWidth;
            float uRight = (x + w - kNudge) / textureWidth;
            float vBottom = 1f - (y + h + kNudge) / textureHeight;
            float vTop = 1f - (y - kNudge) / textureHeight;
            var o = new Vector2((trimmed.x - anchor.x) * scale, (anchor.y - trimmed.y - (rotated ? w : 0f)) * scale);

            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            if (rotated)
            {
                definition.positions = new Vector3[] { new Vector3(o.x, o.y, 0), new Vector3(o.x + h * scale, o.y, 0),
                                                       new Vector3(o.x, o.y + w * scale, 0),
                                                       new Vector3(o.x + h * scale, o.y + w * scale, 0) };
                definition.uvs = new Vector2[] { new Vector2(uLeft, vTop), new Vector2(uLeft, vBottom),
                                                 new Vector2(uRight, vTop), new Vector2(uRight, vBottom) };
            }
            else
            {
                definition.positions = new Vector3[] { new Vector3(o.x, o.y - h * scale, 0),
                                                       new Vector3(o.x + w * scale, o.y - h * scale, 0),
                                                       new Vector3(o.x, o.y, 0), new Vector3(o.x + w * scale, o.y, 0) };
                definition.uvs = new Vector2[] { new Vector2(uLeft, vBottom), new Vector2(uRight, vBottom),
                                                 new Vector2(uLeft, vTop), new Vector2(uRight, vTop) };
            }
            var min = new Vector3(-anchor.x * scale, (anchor.y - trimmed.height) * scale, 0);
            var max = new Vector3((trimmed.width - anchor.x) * scale, anchor.y * scale, 0);
            definition.bounds = new Vector3[] { (min + max) / 2f, max - min };
            definition.untrimmedBounds = new Vector3[] { (min + max) / 2f, max - min };
            definition.texelSize = new Vector2(scale, scale);
            definition.atlasRotation = rotated ? 2 : 0;
            definition.colliderKind = sp2dSpriteDefinition.kColliderUnset;
            definition.normals = new Vector3[0];
            definition.tangents = new Vector4[0];
            definition.indices = new int[] { 0, 3, 1, 2, 3, 0 };
            return definition;
        }

        // Builds from a line-based atlas description (header "w", "h"; entries of "n", "r", "s", "o" lines,
        // each closed by "~"). Text that does not parse is logged and nothing is made.
        public static sp2dSpriteCollectionData CreateFromAtlasText(sp2dCollectionSizeSettings size, string text,
                                                                   Texture texture)
        {
            sp2dAtlasText atlas = sp2dAtlasText.Parse(text);
            if (atlas == null)
                return null;
            return CreateFromTexture(texture, size, new Vector2(atlas.width, atlas.height), atlas.names.ToArray(),
                                     atlas.regions.ToArray(), atlas.trimmedRects.ToArray(), atlas.anchors.ToArray(),
                                     atlas.rotated.ToArray());
        }
    }
}
