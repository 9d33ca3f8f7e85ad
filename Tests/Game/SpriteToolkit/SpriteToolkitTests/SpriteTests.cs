using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // A sprite kind that only records which of the six operations the base class calls.
    public class RecordingSprite : sp2dBaseSprite
    {
        public readonly List<string> calls = new List<string>();
        public int vertexCount = 4;

        public override void Build() { calls.Add("Build"); }
        public override int GetCurrentVertexCount() { return vertexCount; }
        protected override void UpdateVertices() { calls.Add("UpdateVertices"); }
        protected override void UpdateGeometry() { calls.Add("UpdateGeometry"); }
        protected override void UpdateColors() { calls.Add("UpdateColors"); }
        protected override void UpdateMaterial() { calls.Add("UpdateMaterial"); }
        public override void UpdateCollider() { calls.Add("UpdateCollider"); }
    }

    [TestFixture]
    public class SpriteTests : ToolkitFixture
    {
        int changes;

        RecordingSprite MakeRecording(sp2dSpriteCollectionData collection, int id)
        {
            var sprite = Make("Recording").AddComponent<RecordingSprite>();
            sprite.SetCollection(collection);
            sprite.spriteId = id;
            sprite.Changed += s => ++changes;
            changes = 0;
            return sprite;
        }

        [TestCase(0, 1000, 9, "UpdateGeometry", TestName = "AnIdAboveTheCountSelectsTheLast")]
        [TestCase(3, -5, 0, "UpdateGeometry", TestName = "ANegativeIdSelectsTheFirst")]
        [TestCase(0, -5, 0, "UpdateGeometry", TestName = "ANegativeIdAtZeroStillRebuilds")]
        [TestCase(-1, 4, 4, "UpdateVertices", TestName = "AFreshSpriteTakesTheVertexPath")]
        public void SetSpriteIdPaths(int from, int to, int expected, string path)
        {
            RecordingSprite sprite = MakeRecording(MakeCollection("Ten", 10), from);
            sprite.SetSpriteId(to);
            Assert.AreEqual(expected, sprite.spriteId);
            CollectionAssert.AreEqual(new string[] { path, "UpdateMaterial", "UpdateCollider" }, sprite.calls);
            Assert.AreEqual(1, changes);
        }

        [Test]
        public void TheSameIdDoesNothing()
        {
            RecordingSprite sprite = MakeRecording(MakeCollection("Ten", 10), 3);
            sprite.SetSpriteId(3);
            Assert.IsEmpty(sprite.calls);
            Assert.AreEqual(0, changes);
        }

        [Test]
        public void ADifferentMeshKindOrVertexCountTakesTheVertexPath()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Kinds", 3);
            collection.definitions[1].customMesh = true;
            RecordingSprite sprite = MakeRecording(collection, 0);
            sprite.SetSpriteId(1);
            sprite.vertexCount = 6;
            sprite.SetSpriteId(1 + 1);
            CollectionAssert.AreEqual(new string[] { "UpdateVertices", "UpdateMaterial", "UpdateCollider", "UpdateVertices",
                                                     "UpdateMaterial", "UpdateCollider" },
                                      sprite.calls);
        }

        [Test]
        public void ACollectionWithoutSpritesLeavesTheSpriteEmptyWithOneError()
        {
            RecordingSprite sprite = MakeRecording(MakeCollection("Empty", 0), -1);
            LogCapture.Start();
            sprite.SetSpriteId(2);
            sprite.SetSpriteId(3);
            string log = LogCapture.Stop();
            Assert.AreEqual(1, log.Split(new string[] { "holds no sprites" }, System.StringSplitOptions.None).Length - 1,
                            log);
            Assert.IsEmpty(sprite.calls);
            Assert.IsNull(sprite.GetCurrentSpriteDef());
        }

        [TestCase(-2f, true, -2f, 0, TestName = "FlippingAMirroredSpriteKeepsIt")]
        [TestCase(-2f, false, 2f, 1, TestName = "UnflippingAMirroredSpriteTurnsIt")]
        [TestCase(2f, true, -2f, 1, TestName = "FlippingMirrorsTheSprite")]
        public void FlipX(float fromX, bool flip, float toX, int expectedChanges)
        {
            RecordingSprite sprite = MakeRecording(MakeCollection("One", 1), 0);
            sprite.scale = new Vector3(fromX, 3, 1);
            sprite.SetFlipX(flip);
            Assert.AreEqual(new Vector3(toX, 3, 1), sprite.scale);
            Assert.AreEqual(expectedChanges, changes);
            Assert.AreEqual(toX < 0, sprite.GetFlipX());
        }

        [Test]
        public void ColourChangesRaiseNoChangedAndScaleChangesOne()
        {
            RecordingSprite sprite = MakeRecording(MakeCollection("One", 1), 0);
            sprite.SetColor(Color.red);
            Assert.AreEqual(0, changes);
            CollectionAssert.AreEqual(new string[] { "UpdateColors" }, sprite.calls);
            sprite.calls.Clear();
            sprite.SetScale(new Vector3(2, 2, 2));
            sprite.SetScale(new Vector3(2, 2, 2.000001f)); // within the vector tolerance
            Assert.AreEqual(1, changes);
            CollectionAssert.AreEqual(new string[] { "UpdateGeometry", "UpdateCollider" }, sprite.calls);
        }

        [Test]
        public void ChangingToTheCurrentCollectionUpdatesTheMaterialOnce()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Ten", 10);
            RecordingSprite sprite = MakeRecording(collection, 0);
            sprite.collection = collection;
            sprite.SetSpriteFromCollection(collection, 2);
            CollectionAssert.AreEqual(new string[] { "UpdateGeometry", "UpdateMaterial", "UpdateCollider" }, sprite.calls);
            sprite.calls.Clear();
            sprite.SetSpriteFromCollection(MakeCollection("Other", 3), 2);
            CollectionAssert.AreEqual(new string[] { "UpdateVertices", "UpdateMaterial", "UpdateCollider", "UpdateMaterial" },
                                      sprite.calls);
        }

        [Test]
        public void SortingOrderMovesTheMeshBounds()
        {
            Bounds moved = sp2dBaseSprite.MeshBoundsForSortingOrder(new Bounds(new Vector3(1, 2, 3), Vector3.one), 5);
            AreNear(new Vector3(1, 2, -0.05f), moved.center, 1e-6f, "centre");
        }

        sp2dSprite MakePlain(sp2dSpriteCollectionData collection, int id, Vector3 scale)
        {
            GameObject holder = Make("Plain");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = collection;
            sprite.spriteId = id;
            sprite.scale = scale;
            sprite.Build();
            return sprite;
        }

        [Test]
        public void AMirroredSpriteHasANegativeBoxButUnmirroredGeometryData()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Box", 1);
            sp2dSpriteDefinition definition = collection.definitions[0];
            definition.colliderKind = sp2dSpriteDefinition.kColliderBox;
            definition.colliderPoints = new Vector3[] { new Vector3(0.1f, 0.2f, 0), new Vector3(0.5f, 0.25f, 1) };
            sp2dSprite sprite = MakePlain(collection, 0, new Vector3(-2, 1, 1));
            var box = sprite.GetComponent<BoxCollider>();
            Assert.IsNotNull(box, "the box is added");
            AreNear(new Vector3(-0.2f, 0.2f, 0), box.center, 1e-6f, "centre");
            AreNear(new Vector3(-2f, 0.5f, 2f), box.size, 1e-6f, "size");
            Mesh mesh = sprite.GetComponent<MeshFilter>().sharedMesh;
            AreNear(new Vector3(1f, -0.5f, 0), mesh.vertices[0], 1e-6f, "mirrored vertex");
            Assert.AreSame(collection.materials[0], sprite.GetComponent<Renderer>().sharedMaterial);
        }

        [Test]
        public void AMirrored2DBoxKeepsPositiveSizes()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Box2D", 1);
            sp2dSpriteDefinition definition = collection.definitions[0];
            definition.physicsKind = sp2dSpriteDefinition.kPhysics2D;
            definition.colliderKind = sp2dSpriteDefinition.kColliderBox;
            definition.colliderPoints = new Vector3[] { new Vector3(0.1f, 0.2f, 0), new Vector3(0.5f, 0.25f, 1) };
            sp2dSprite sprite = MakePlain(collection, 0, new Vector3(-2, 1, 1));
            var box = sprite.GetComponent<BoxCollider2D>();
            Assert.IsNotNull(box, "the 2D box is added");
            AreNear(new Vector2(-0.2f, 0.2f), box.center, 1e-6f, "centre");
            AreNear(new Vector2(2f, 0.5f), box.size, 1e-6f, "size");
            Assert.IsNull(sprite.GetComponent<BoxCollider>(), "no 3D box");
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
        public void FewerOutlinesLeaveTheSpareCollidersDisabled()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Outlines", 2);
            foreach (sp2dSpriteDefinition definition in collection.definitions)
            {
                definition.physicsKind = sp2dSpriteDefinition.kPhysics2D;
                definition.colliderKind = sp2dSpriteDefinition.kColliderMesh;
            }
            sp2dColliderOutline2D triangle = Outline(0, 0, 1, 0, 0, 1);
            collection.definitions[0].polygonOutlines2D = new sp2dColliderOutline2D[] { triangle, triangle, triangle };
            collection.definitions[1].polygonOutlines2D = new sp2dColliderOutline2D[] { triangle, Outline(0, 0, 2, 0, 0, 2) };
            sp2dSprite sprite = MakePlain(collection, 0, new Vector3(1, 1, 1));
            sprite.SetScale(new Vector3(2, 1, 1));
            sprite.SetSpriteId(1);
            var colliders = sprite.GetComponentsInChildren<PolygonCollider2D>();
            Assert.AreEqual(3, colliders.Length, "reused, not made again");
            Assert.IsTrue(colliders[0].enabled);
            Assert.IsTrue(colliders[1].enabled);
            Assert.IsFalse(colliders[2].enabled, "the third is disabled");
            AreNear(new Vector2(4, 0), colliders[1].points[1], 1e-6f, "scaled point");
        }

        [Test]
        public void ANewColliderMeshPutsTheBodysCentreOfMassBackOnTheOrigin()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Meshes", 1);
            foreach (sp2dSpriteDefinition definition in collection.definitions)
            {
                definition.physicsKind = sp2dSpriteDefinition.kPhysics3D;
                definition.colliderKind = sp2dSpriteDefinition.kColliderMesh;
                definition.colliderPoints = new[] { new Vector3(10, 10, 0), new Vector3(12, 10, 0), new Vector3(10, 12, 0),
                                                    new Vector3(10, 10, 2) };
                definition.colliderIndicesFront = new[] { 0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2 };
                definition.colliderIndicesBack = new[] { 0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3 };
                definition.convexCollider = true;
            }
            sp2dSprite sprite = MakePlain(collection, 0, Vector3.one);
            Rigidbody body = sprite.gameObject.AddComponent<Rigidbody>();
            body.centerOfMass = new Vector3(5, 5, 5);
            sprite.CreateCollider();
            Assert.IsNotNull(sprite.GetComponent<MeshCollider>());
            Assert.AreEqual(Vector3.zero, body.centerOfMass);
        }

        [Test]
        public void EnsuringTheBoxSwapsTheOtherPhysicsBoxAway()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Ensure", 1);
            collection.definitions[0].physicsKind = sp2dSpriteDefinition.kPhysics2D;
            sp2dSprite sprite = MakePlain(collection, 0, Vector3.one);
            sprite.gameObject.AddComponent<BoxCollider>();
            sprite.EnsureBoxCollider();
            Assert.IsNull(sprite.GetComponent<BoxCollider>());
            Assert.IsNotNull(sprite.GetComponent<BoxCollider2D>());
        }

        [Test]
        public void APlainSpriteWokenOutOfRangeShowsTheFirstWithoutChanged()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Five", 5);
            GameObject holder = Make("Woken");
            holder.SetActive(false);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = collection;
            sprite.spriteId = 7;
            sprite.Changed += s => ++changes;
            changes = 0;
            holder.SetActive(true);
            Assert.AreEqual(0, sprite.spriteId);
            Assert.AreEqual(0, changes);
            Assert.AreEqual(4, holder.GetComponent<MeshFilter>().sharedMesh.vertexCount);
        }

        [Test]
        public void PlainSpritesFollowColourAndSpriteChanges()
        {
            var definitions = new sp2dSpriteDefinition[] { Quad("small", 0.5f, 0.5f), Quad("wide", 2f, 0.5f) };
            sp2dSprite sprite = MakePlain(MakeCollection("Two", definitions), 0, Vector3.one);
            Mesh mesh = sprite.GetComponent<MeshFilter>().sharedMesh;
            sprite.SetColor(new Color(1, 0, 0, 1));
            Assert.AreEqual(new Color32(255, 0, 0, 255), mesh.colors32[3]);
            Assert.IsTrue(sprite.SetSpriteByName("wide"));
            Assert.AreEqual(2f, mesh.vertices[1].x, 1e-6f);
            Assert.IsFalse(sprite.SetSpriteByName("missing"));
            Assert.AreEqual(1, sprite.spriteId);
        }

        // Frames of one size change only their texture coordinates in place; the mesh's bounds must still
        // follow every change of size, scale and sorting order, whichever switch comes after it.
        [Test]
        public void SwitchesBetweenFramesShowEachFramesCoordinatesAndKeepTheBoundsInStep()
        {
            sp2dSpriteDefinition second = Quad("second", 0.5f, 0.5f);
            second.uvs = new Vector2[] { new Vector2(0.5f, 0), new Vector2(1, 0), new Vector2(0.5f, 1), new Vector2(1, 1) };
            var definitions = new sp2dSpriteDefinition[] { Quad("first", 0.5f, 0.5f), second, Quad("wide", 2f, 0.5f) };
            sp2dSprite sprite = MakePlain(MakeCollection("Frames", definitions), 0, Vector3.one);
            Mesh mesh = sprite.GetComponent<MeshFilter>().sharedMesh;
            sprite.SetColor(new Color(0, 1, 0, 1));

            sprite.SetSpriteId(1);
            AreNear(new Vector2(0.5f, 0), mesh.uv[0], 1e-6f, "the second frame's first coordinate");
            AreNear(new Vector3(0.5f, 0.5f, 0), mesh.vertices[3], 1e-6f, "an unchanged corner");
            AreNear(new Vector3(0.5f, 0.5f, 0), mesh.bounds.extents, 1e-6f, "the extents of a frame of the same size");
            Assert.AreEqual(new Color32(0, 255, 0, 255), mesh.colors32[2], "the tint survives the switch");

            sprite.SetSpriteId(2);
            AreNear(new Vector3(2f, 0.5f, 0), mesh.bounds.extents, 1e-6f, "the wide frame's extents");
            sprite.SetSpriteId(0);
            AreNear(new Vector3(0.5f, 0.5f, 0), mesh.bounds.extents, 1e-6f, "back to the first frame's extents");
            AreNear(new Vector2(0, 0), mesh.uv[0], 1e-6f, "the first frame's first coordinate");

            sprite.SetSortingOrder(3);
            sprite.SetSpriteId(1);
            AreNear(new Vector3(0, 0, -0.03f), mesh.bounds.center, 1e-6f, "the centre after a sorting order change");
            sprite.SetScale(new Vector3(2, 3, 1));
            sprite.SetSpriteId(0);
            AreNear(new Vector3(1f, 1.5f, 0), mesh.bounds.extents, 1e-6f, "the extents through the new scale");
            AreNear(new Vector3(1f, 1.5f, 0), mesh.vertices[3], 1e-6f, "a corner through the new scale");
        }

        // Switches between frames of one material leave the renderer alone; a frame of another material, a
        // material instance replaced under the definitions, a new renderer and a rebuild all reach it.
        [Test]
        public void MaterialChangesReachTheRendererAcrossFrameSwitches()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Frames", 3);
            Material first = collection.materials[0];
            var other = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            collection.materials = new Material[] { first, other };
            collection.definitions[2].material = other;
            sp2dSprite sprite = MakePlain(collection, 0, Vector3.one);
            Renderer renderer = sprite.GetComponent<Renderer>();
            Assert.AreSame(first, renderer.sharedMaterial);

            sprite.SetSpriteId(1);
            Assert.AreSame(first, renderer.sharedMaterial, "a frame of the same material");
            sprite.SetSpriteId(2);
            Assert.AreSame(other, renderer.sharedMaterial, "a frame of another material");
            sprite.SetSpriteId(0);
            Assert.AreSame(first, renderer.sharedMaterial, "back to the first material");

            var replaced = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            collection.definitions[1].materialInstance = replaced;
            sprite.SetSpriteId(1);
            Assert.AreSame(replaced, renderer.sharedMaterial, "an instance replaced under the definition");

            renderer.sharedMaterial = other;
            sprite.SetSpriteId(0);
            Assert.AreSame(first, renderer.sharedMaterial, "a switch puts the frame's material over one set elsewhere");
            sprite.SetSpriteId(1);

            renderer.sharedMaterial = other;
            sprite.ForceRebuild();
            Assert.AreSame(replaced, renderer.sharedMaterial, "a rebuild asks the renderer again");

            Object.DestroyImmediate(renderer);
            var fresh = (Renderer)sprite.gameObject.AddComponent("MeshRenderer");
            sprite.SetSpriteId(0);
            Assert.AreSame(first, fresh.sharedMaterial, "a new renderer gets the frame's material");
        }

        [TestCase(0f, 1f, 1f, 1f, 0f, TestName = "ZeroResizeKeepsScaleAndPlace")]
        [TestCase(1f, 1f, 3f, 1f, 0f, TestName = "GrowingBothEdgesKeepsTheCentre")]
        [TestCase(1f, 0f, 0f, 1f, -1f, TestName = "ACollapsedAxisStaysCollapsed")]
        public void ResizeByBounds(float grow, float scaleX, float expectedScaleX, float expectedScaleY, float movedX)
        {
            sp2dSprite sprite = MakePlain(MakeCollection("Resize", 1), 0, new Vector3(scaleX, 1, 1));
            sprite.transform.position = Vector3.zero;
            sprite.ResizeByBounds(new Vector3(-grow, 0, 0), new Vector3(grow, 0, 0));
            Assert.AreEqual(expectedScaleX, sprite.scale.x, 1e-6f);
            Assert.AreEqual(expectedScaleY, sprite.scale.y, 1e-6f);
            Assert.AreEqual(movedX, sprite.transform.position.x, 1e-6f);
        }

        [Test]
        public void ShrinkingBelowATenthOfATexelKeepsTheEdge()
        {
            sp2dSprite sprite = MakePlain(MakeCollection("Shrink", 1), 0, Vector3.one);
            sprite.transform.position = Vector3.zero;
            // One unit wide with 0.01-unit texels: taking 0.9999 off the minimum edge would leave less than 0.001.
            sprite.ResizeByBounds(new Vector3(0.9999f, 0, 0), Vector3.zero);
            Assert.AreEqual(1f, sprite.scale.x, 1e-6f);
            Assert.AreEqual(0f, sprite.transform.position.x, 1e-6f);
        }
    }
}
