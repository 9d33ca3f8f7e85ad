// The sprites of the batcher benchmark: the same quads in a grid before an orthographic camera, once as
// separate plain sprites (a renderer each) and once as entries of one static batcher (one renderer), and
// the switch that shows one set or the other.
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class BatcherBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kColumns = 25;

        static GameObject s_Separate;
        static GameObject s_Batched;

        // Makes count separate sprites and a batcher of count entries; returns the batched vertex count.
        public static int Prepare(int count)
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(kColumns / 2, count / kColumns / 2, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = kColumns / 2;
            var holder = new GameObject("Bench Collection");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] { material };
            collection.definitions = new sp2dSpriteDefinition[] { Quad("q", material) };

            s_Separate = new GameObject("Separate Sprites");
            var entries = new sp2dBatchedSprite[count];
            for (int i = 0; i < count; ++i)
            {
                var position = new Vector3(i % kColumns, i / kColumns, 0);
                var spriteObject = new GameObject("Sprite");
                spriteObject.transform.parent = s_Separate.transform;
                spriteObject.transform.position = position;
                spriteObject.AddComponent<MeshFilter>();
                spriteObject.AddComponent("MeshRenderer");
                sp2dSprite.AddComponent(spriteObject, collection, 0);
                entries[i] = new sp2dBatchedSprite();
                entries[i].spriteCollection = collection;
                entries[i].position = position;
                entries[i].relativeMatrix = Matrix4x4.TRS(position, Quaternion.identity, Vector3.one);
            }
            s_Batched = new GameObject("Batched Sprites");
            s_Batched.AddComponent<MeshFilter>();
            s_Batched.AddComponent("MeshRenderer");
            var batcher = s_Batched.AddComponent<sp2dSpriteBatcher>();
            batcher.batchedSprites = entries;
            batcher.version = sp2dSpriteBatcher.CurrentVersion;
            batcher.flags = 0;
            batcher.Build();
            return batcher.mesh.vertexCount;
        }

        public static void ShowBatched(bool batched)
        {
            s_Separate.SetActive(!batched);
            s_Batched.SetActive(batched);
        }

        static sp2dSpriteDefinition Quad(string name, Material material)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.material = material;
            definition.materialInstance = material;
            definition.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0),
                                                   new Vector3(1, 1, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.indices = new int[] { 0, 3, 1, 2, 3, 0 };
            definition.bounds = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0) };
            definition.untrimmedBounds = definition.bounds;
            return definition;
        }
    }
}
