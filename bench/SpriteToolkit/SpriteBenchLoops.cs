// The sprites of the sprite benchmark and its two loops: every sprite switched once per frame between
// two quads of the same size, or between a quad and a two-quad definition.
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class SpriteBenchLoops
    {
        // Sprite ids of the bench collection.
        const int kQuadA = 0;
        const int kQuadB = 1;
        const int kTwoQuads = 2;

        static sp2dSprite[] s_Sprites;

        // Makes count sprites of a three-definition collection; returns how many were built.
        public static int Prepare(int count)
        {
            var holder = new GameObject("Bench Collection");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] { material };
            collection.definitions = new sp2dSpriteDefinition[] { Quads("a", 1, material), Quads("b", 1, material),
                                                                  Quads("two", 2, material) };
            s_Sprites = new sp2dSprite[count];
            int built = 0;
            for (int i = 0; i < count; ++i)
            {
                var spriteObject = new GameObject("Sprite");
                spriteObject.AddComponent<MeshFilter>();
                spriteObject.AddComponent("MeshRenderer");
                s_Sprites[i] = sp2dSprite.AddComponent(spriteObject, collection, kQuadA);
                built += s_Sprites[i].GetCurrentVertexCount() == 4 ? 1 : 0;
            }
            return built;
        }

        // quads side by side, one unit each.
        static sp2dSpriteDefinition Quads(string name, int quads, Material material)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.material = material;
            definition.positions = new Vector3[4 * quads];
            definition.uvs = new Vector2[4 * quads];
            definition.indices = new int[6 * quads];
            for (int q = 0; q < quads; ++q)
            {
                for (int v = 0; v < 4; ++v)
                {
                    definition.positions[4 * q + v] = new Vector3(q + v % 2, v / 2, 0);
                    definition.uvs[4 * q + v] = new Vector2(v % 2, v / 2);
                }
                int[] quad = { 0, 3, 1, 2, 3, 0 };
                for (int k = 0; k < 6; ++k)
                    definition.indices[6 * q + k] = 4 * q + quad[k];
            }
            definition.bounds = new Vector3[] { new Vector3(quads * 0.5f, 0.5f, 0), new Vector3(quads, 1, 0) };
            definition.untrimmedBounds = definition.bounds;
            return definition;
        }

        public static void SameSizeFrames(int frames) { Switch(frames, kQuadB); }

        public static void DifferentSizeFrames(int frames) { Switch(frames, kTwoQuads); }

        // Each frame every sprite goes from the first quad to the other definition or back.
        static void Switch(int frames, int other)
        {
            sp2dSprite[] sprites = s_Sprites;
            for (int f = 0; f < frames; ++f)
                for (int i = 0; i < sprites.Length; ++i)
                    sprites[i].SetSpriteId(sprites[i].spriteId == kQuadA ? other : kQuadA);
        }
    }
}
