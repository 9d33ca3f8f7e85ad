using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class SpriteBatcherTests : TextFixture
    {
        sp2dSpriteBatcher MakeBatcher(params sp2dBatchedSprite[] entries)
        {
            GameObject holder = Make("Batcher");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var batcher = holder.AddComponent<sp2dSpriteBatcher>();
            batcher.batchedSprites = entries;
            batcher.version = sp2dSpriteBatcher.CurrentVersion;
            return batcher;
        }

        static sp2dBatchedSprite Entry(sp2dSpriteCollectionData collection, int id, Vector3 position)
        {
            var entry = new sp2dBatchedSprite();
            entry.spriteCollection = collection;
            entry.spriteId = id;
            entry.name = "e" + id;
            entry.position = position;
            entry.relativeMatrix = Matrix4x4.TRS(position, Quaternion.identity, Vector3.one);
            return entry;
        }

        static sp2dBatchedSprite EmptyEntry(string name)
        {
            var entry = new sp2dBatchedSprite();
            entry.type = sp2dBatchedSprite.Type.Empty;
            entry.spriteId = -1;
            entry.name = name;
            return entry;
        }

        static Mesh MeshOf(sp2dSpriteBatcher batcher) { return batcher.GetComponent<MeshFilter>().sharedMesh; }

        // Collection "Materials": sprite i draws with material i, of the given render queues.
        sp2dSpriteCollectionData MaterialCollection(params int[] queues)
        {
            sp2dSpriteCollectionData collection = MakeCollection("Materials", queues.Length);
            for (int i = 0; i < queues.Length; ++i)
            {
                var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
                material.renderQueue = queues[i];
                collection.definitions[i].material = material;
                collection.definitions[i].materialInstance = material;
            }
            return collection;
        }

        [Test]
        public void NoEntriesLeaveOnlyAnEmptyMesh()
        {
            sp2dSpriteBatcher batcher = MakeBatcher();
            var renderer = batcher.GetComponent<Renderer>();
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            renderer.sharedMaterial = material;
            batcher.Build();
            batcher.batchedSprites = null;
            batcher.Build();
            Assert.IsTrue(MeshOf(batcher));
            Assert.AreEqual(0, MeshOf(batcher).vertexCount);
            Assert.AreSame(material, renderer.sharedMaterial);
        }

        [Test]
        public void OldDataIsUpgraded()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Legacy", 2);
            sp2dBatchedSprite sprite = Entry(null, 1, new Vector3(2, 0, 0));
            sprite.parentId = 1;
            sprite.relativeMatrix = Matrix4x4.identity;
            sp2dBatchedSprite node = Entry(null, -1, Vector3.zero);
            sp2dSpriteBatcher batcher = MakeBatcher(sprite, node);
            batcher.version = 1;
            batcher.scale = Vector3.zero;
            batcher.legacyCollection = collection;
            Assert.IsTrue(batcher.UpgradeData());
            Assert.AreEqual(Vector3.one, batcher.scale);
            Assert.AreEqual(-1, sprite.parentId);
            Assert.AreEqual(sp2dBatchedSprite.Type.Sprite, sprite.type);
            Assert.AreEqual(sp2dBatchedSprite.Type.Empty, node.type);
            Assert.AreSame(collection, sprite.spriteCollection);
            Assert.AreEqual(2f, sprite.relativeMatrix.m03, 1e-6f);
            Assert.AreEqual(3, batcher.version);
            Assert.IsNull(batcher.legacyCollection);
            Assert.IsFalse(batcher.UpgradeData());
        }

        [Test]
        public void Version2MatricesChainInParentOrder()
        {
            var entries = new sp2dBatchedSprite[6];
            for (int i = 0; i < 6; ++i)
                entries[i] = Entry(null, -1, new Vector3(i, 10 * i, 0));
            entries[0].rotation = Quaternion.Euler(0, 0, 90);
            entries[2].parentId = 0;
            entries[5].parentId = 2;
            entries[2].localScale = new Vector3(2, 2, 2);
            sp2dSpriteBatcher batcher = MakeBatcher(entries);
            batcher.version = 2;
            batcher.UpgradeData();
            Matrix4x4 expected = Matrix4x4.TRS(entries[0].position, entries[0].rotation, Vector3.one) *
                                 Matrix4x4.TRS(entries[2].position, Quaternion.identity, entries[2].localScale) *
                                 Matrix4x4.TRS(entries[5].position, Quaternion.identity, Vector3.one);
            for (int i = 0; i < 16; ++i)
                Assert.AreEqual(expected[i], entries[5].relativeMatrix[i], 1e-4f, "element " + i);
        }

        [Test]
        public void MaterialRunsBecomeSubMeshes()
        {
            // Sprites 0 and 1 draw with materials A and B (queue 3000), sprite 2 with a queue-2000 material.
            sp2dSpriteCollectionData collection = MaterialCollection(3000, 3000, 2000);
            sp2dSpriteBatcher batcher =
                MakeBatcher(Entry(collection, 0, Vector3.zero), Entry(collection, 1, Vector3.zero),
                            Entry(collection, 0, Vector3.zero), Entry(collection, 0, Vector3.zero),
                            Entry(collection, 2, Vector3.zero));
            batcher.Build();
            Material a = collection.definitions[0].materialInstance, b = collection.definitions[1].materialInstance;
            Material opaque = collection.definitions[2].materialInstance;
            Assert.AreEqual(4, MeshOf(batcher).subMeshCount);
            CollectionAssert.AreEqual(new Material[] { opaque, a, b, a }, batcher.GetComponent<Renderer>().sharedMaterials);
            Assert.AreEqual(12, MeshOf(batcher).GetTriangles(3).Length, "A, A merged");
            Assert.AreEqual(20, MeshOf(batcher).vertexCount);
        }

        [Test]
        public void AnEmptyEntryMovesLastAndParentsAreRenumbered()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 1);
            sp2dBatchedSprite empty = EmptyEntry("node");
            sp2dBatchedSprite first = Entry(collection, 0, Vector3.zero), last = Entry(collection, 0, Vector3.zero);
            first.parentId = 1;
            last.parentId = 0;
            sp2dSpriteBatcher batcher = MakeBatcher(first, empty, last);
            batcher.Build();
            CollectionAssert.AreEqual(new sp2dBatchedSprite[] { first, last, empty }, batcher.batchedSprites);
            Assert.AreEqual(2, first.parentId, "still the empty node");
            Assert.AreEqual(0, last.parentId, "still the first");
        }

        [Test]
        public void TextIsTintedByItsSettings()
        {
            var settings = new sp2dTextMeshSettings();
            settings.color = new Color(128 / 255f, 1, 1, 128 / 255f);
            var colors = new Color32[] { new Color32(255, 128, 0, 255) };
            sp2dSpriteBatcher.TintText(colors, settings, false);
            Assert.AreEqual(new Color32(128, 128, 0, 128), colors[0]);
            colors[0] = new Color32(255, 128, 0, 255);
            sp2dSpriteBatcher.TintText(colors, settings, true);
            Assert.AreEqual(new Color32(64, 64, 0, 128), colors[0]);
        }

        // Two glyph quads of white corners: the first two corners of each quad take the top colour, the
        // other two the bottom one, which is the second colour only while the gradient is on.
        [TestCase(true, TestName = "AGradientColoursTheLowerCornersOfEveryGlyph")]
        [TestCase(false, TestName = "WithoutAGradientEveryCornerTakesTheFirstColour")]
        public void TextGradientCorners(bool gradient)
        {
            var settings = new sp2dTextMeshSettings();
            settings.color = Color.red;
            settings.color2 = Color.blue;
            settings.gradientEnabled = gradient;
            var colors = new Color32[8];
            for (int i = 0; i < colors.Length; ++i)
                colors[i] = new Color32(255, 255, 255, 255);
            sp2dSpriteBatcher.TintText(colors, settings, false);
            Color32 red = new Color32(255, 0, 0, 255), lower = gradient ? new Color32(0, 0, 255, 255) : red;
            CollectionAssert.AreEqual(new[] { red, red, lower, lower, red, red, lower, lower }, colors);
        }

        [Test]
        public void ATextEntryDrawsThroughTheSameMesh()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 1);
            sp2dBitmapFont font = MakeFont();
            sp2dTextMeshSettings settings = Settings("ab");
            settings.font = font;
            var text = new sp2dBatchedSprite();
            text.type = sp2dBatchedSprite.Type.TextMesh;
            text.textIndex = 0;
            text.formattedText = "ab";
            sp2dSpriteBatcher batcher = MakeBatcher(Entry(collection, 0, Vector3.zero), text);
            batcher.textSettings = new sp2dTextMeshSettings[] { settings };
            batcher.Build();
            int vertices, indices;
            sp2dTextGeometry.GetTextMeshSizes(sp2dTextGeometry.SetParams(settings, font.GetEffectiveInstance(), "ab"),
                                              out vertices, out indices);
            Assert.AreEqual(4 + vertices, MeshOf(batcher).vertexCount);
        }

        [Test]
        public void FlattenDepthFlattensVerticesButKeepsTheBoxDepth()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 1);
            sp2dBatchedSprite tiled = Entry(collection, 0, new Vector3(0, 0, 5));
            tiled.type = sp2dBatchedSprite.Type.TiledSprite;
            tiled.dimensions = new Vector2(100, 100);
            tiled.SetFlag(sp2dBatchedSprite.Flags.HasBoxCollider, true);
            sp2dSpriteBatcher batcher = MakeBatcher(tiled);
            batcher.flags |= (int)sp2dSpriteBatcher.Flags.FlattenDepth;
            batcher.Build();
            foreach (Vector3 v in MeshOf(batcher).vertices)
                Assert.AreEqual(0f, v.z);
            Vector3[] box = batcher.colliderMesh.vertices;
            Assert.AreEqual(-1f, box[0].z, 1e-5f, "extent 1 about z 0, the translation dropped");
            Assert.AreEqual(1f, box[1].z, 1e-5f);
            batcher.SetFlag(sp2dSpriteBatcher.Flags.GenerateCollider, false);
            Assert.IsNull(batcher.GetComponent<MeshCollider>(), "switching colliders off removes it");
        }

        static sp2dColliderOutline2D Outline(params float[] xy)
        {
            var outline = new sp2dColliderOutline2D();
            outline.points = new Vector2[xy.Length / 2];
            for (int i = 0; i < outline.points.Length; ++i)
                outline.points[i] = new Vector2(xy[2 * i], xy[2 * i + 1]);
            return outline;
        }

        [Test]
        public void OneTwoDimensionalDefinitionSwitchesToEdgeColliders()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Shapes", 2);
            sp2dSpriteDefinition box3D = collection.definitions[0], outlined = collection.definitions[1];
            box3D.colliderKind = sp2dSpriteDefinition.kColliderBox;
            box3D.colliderPoints = new Vector3[] { Vector3.zero, new Vector3(0.5f, 0.5f, 0.5f) };
            outlined.colliderKind = sp2dSpriteDefinition.kColliderMesh;
            outlined.physicsKind = sp2dSpriteDefinition.kPhysics2D;
            outlined.edgeOutlines2D = new sp2dColliderOutline2D[] { Outline(0, 0, 1, 0), Outline(0, 1, 1, 1) };
            outlined.polygonOutlines2D = new sp2dColliderOutline2D[] { Outline(0, 0, 1, 0, 1, 1) };
            sp2dSpriteBatcher batcher =
                MakeBatcher(Entry(collection, 0, Vector3.zero), Entry(collection, 1, new Vector3(10, 0, 0)));
            batcher.Build();
            EdgeCollider2D[] edges = batcher.GetComponents<EdgeCollider2D>();
            Assert.AreEqual(4, edges.Length, "the 3D box and three outlines");
            Assert.IsNull(batcher.GetComponent<MeshCollider>());
            Assert.AreEqual(5, edges[0].points.Length, "the box path is closed");
            Vector2[] polygon = edges[3].points;
            Assert.AreEqual(4, polygon.Length);
            Assert.AreEqual(polygon[0], polygon[3], "the polygon is closed");
            Assert.AreEqual(new Vector2(11, 1), polygon[2]);

            batcher.SetFlag(sp2dSpriteBatcher.Flags.GenerateCollider, false);
            Assert.IsEmpty(batcher.GetComponents<EdgeCollider2D>());
        }

        [Test]
        public void BadEntriesAreReportedAndLeftOut()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 2);
            sp2dBatchedSprite pastSprites = Entry(collection, 7, Vector3.zero);
            pastSprites.name = "far sprite";
            sp2dBatchedSprite pastParents = Entry(collection, 0, Vector3.zero);
            pastParents.parentId = 40;
            var pastTexts = new sp2dBatchedSprite { type = sp2dBatchedSprite.Type.TextMesh, textIndex = 3, name = "words" };
            sp2dBatchedSprite cycleA = Entry(collection, 1, Vector3.zero), cycleB = Entry(collection, 1, Vector3.zero);
            cycleA.parentId = 4;
            cycleB.parentId = 3;
            sp2dSpriteBatcher batcher = MakeBatcher(pastSprites, pastParents, pastTexts, cycleA, cycleB);
            LogCapture.Start();
            batcher.Build();
            string log = LogCapture.Stop();
            StringAssert.Contains("entry 0 ('far sprite') has sprite 7", log);
            StringAssert.Contains("entry 1 ('e0') has parent 40", log);
            StringAssert.Contains("entry 2 ('words') has text 3", log);
            StringAssert.Contains("is its own ancestor", log);
            Assert.AreEqual(12, MeshOf(batcher).vertexCount, "the three good sprites");
        }

        [Test]
        public void ATextWhoseFontFailsToLoadIsLeftOutAndTheRestBuilt()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 1);
            sp2dTextMeshSettings settings = Settings("ab");
            settings.font = MakeFont();
            settings.font.hasPlatformVariants = true; // and names none
            var text = new sp2dBatchedSprite { type = sp2dBatchedSprite.Type.TextMesh, textIndex = 0,
                                               formattedText = "ab", name = "caption" };
            sp2dSpriteBatcher batcher = MakeBatcher(Entry(collection, 0, Vector3.zero), text);
            batcher.textSettings = new sp2dTextMeshSettings[] { settings };
            LogCapture.Start();
            batcher.Build();
            string log = LogCapture.Stop();
            StringAssert.Contains("entry 1 ('caption') has a font with nothing to draw with", log);
            Assert.AreEqual(4, MeshOf(batcher).vertexCount, "the sprite");
        }

        [Test]
        public void ABatcherUsesTheCollectionsOfItsEntries()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Sprites", 1), other = MakeCollection("Other", 1);
            sp2dSpriteBatcher batcher = MakeBatcher(Entry(collection, 0, Vector3.zero));
            batcher.Build();
            Assert.IsTrue(batcher.UsesCollection(collection));
            Assert.IsFalse(batcher.UsesCollection(other));
            Assert.IsTrue(batcher.UsesCollection(null), "no legacy collection");
        }
    }
}
