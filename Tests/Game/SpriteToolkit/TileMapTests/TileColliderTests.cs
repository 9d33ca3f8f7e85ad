using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    public class TileColliderTests : TileMapFixture
    {
        static void SortedByXYZ(Vector3[] vertices)
        {
            for (int i = 1; i < vertices.Length; ++i)
                Assert.LessOrEqual(sp2dTileCollision3D.ComparePoints(vertices[i - 1], vertices[i]), 0, "vertex " + i);
        }

        [Test]
        public void OneBoxTileGivesEightSortedCornersAndTwentyFourIndices()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            map.WriteTile(2, 3, 0, 1);
            map.Build();
            Mesh mesh = map.layers[0].GetChunk(0, 0).collisionMesh;
            Assert.AreSame(mesh, map.layers[0].GetChunk(0, 0).collider3D.sharedMesh);
            Assert.AreEqual(8, mesh.vertexCount);
            Assert.AreEqual(24, mesh.triangles.Length);
            SortedByXYZ(mesh.vertices);
            AreNear(new Vector3(2, 3, -0.5f), mesh.vertices[0], 1e-6f, "first corner");
        }

        [Test]
        public void TwoNeighbourBoxesWeldAndLoseTheirSharedFace()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            map.WriteTile(2, 3, 0, 1);
            map.WriteTile(3, 3, 0, 1);
            map.Build();
            Mesh mesh = map.layers[0].GetChunk(0, 0).collisionMesh;
            Assert.AreEqual(12, mesh.vertexCount);
            int[] triangles = mesh.triangles;
            Assert.AreEqual(36, triangles.Length);
            Vector3[] vertices = mesh.vertices;
            for (int t = 0; t < triangles.Length; t += 3)
            {
                bool onShared = true;
                for (int k = 0; k < 3; ++k)
                    onShared &= Mathf.Abs(vertices[triangles[t + k]].x - 3) < 1e-5f;
                Assert.IsFalse(onShared, "a triangle of the shared face at x 3 survived");
            }
        }

        [TestCase(sp2dTileBits.FlipHorizontal, true)]
        [TestCase(sp2dTileBits.FlipHorizontal | sp2dTileBits.FlipVertical, false)]
        public void AMirroredMeshColliderReversesItsTriangles(int flags, bool reversed)
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            sp2dSpriteDefinition def = map.tileCollection.definitions[1];
            def.colliderKind = sp2dSpriteDefinition.kColliderMesh;
            def.colliderPoints = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0) };
            def.colliderIndicesFront = new int[] { 0, 1, 2 };
            map.WriteTile(0, 0, 0, 1);
            map.WriteFlags(0, 0, 0, flags);
            Vector3[] vertices;
            int[] indices;
            sp2dTileCollision3D.GatherChunkGeometry(map, map.layers[0].GetChunk(0, 0), 0, 0, out vertices, out indices);
            CollectionAssert.AreEqual(reversed ? new[] { 2, 1, 0 } : new[] { 0, 1, 2 }, indices);
        }

        static void Use2D(sp2dTileMapComponent map)
        {
            foreach (sp2dSpriteDefinition def in map.tileCollection.definitions)
                def.physicsKind = sp2dSpriteDefinition.kPhysics2D;
        }

        [Test]
        public void OneBox2DIsAClosedFivePointPolyline()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            Use2D(map);
            map.WriteTile(2, 3, 0, 1);
            map.Build();
            List<EdgeCollider2D> colliders = map.layers[0].GetChunk(0, 0).colliders2D;
            Assert.AreEqual(1, colliders.Count);
            Vector2[] points = colliders[0].points;
            Assert.AreEqual(5, points.Length);
            Assert.AreEqual(points[0], points[4]);
        }

        [Test]
        public void TwoBoxes2DAreOneLoopWithoutTheMiddlePoints()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            Use2D(map);
            map.WriteTile(2, 3, 0, 1);
            map.WriteTile(3, 3, 0, 1);
            map.Build();
            List<EdgeCollider2D> colliders = map.layers[0].GetChunk(0, 0).colliders2D;
            Assert.AreEqual(1, colliders.Count);
            Vector2[] points = colliders[0].points;
            Assert.AreEqual(5, points.Length);
            foreach (Vector2 p in points)
                Assert.AreNotEqual(3f, p.x, "a middle point survived");
        }

        [TestCase(0, new[] { 0, 1, 1, 2 })]
        [TestCase(sp2dTileBits.FlipVertical, new[] { 2, 1, 1, 0 })]
        public void OpenOutlineEdges(int flags, int[] expected)
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            sp2dSpriteDefinition def = map.tileCollection.definitions[1];
            def.colliderKind = sp2dSpriteDefinition.kColliderMesh;
            var outline = new sp2dColliderOutline2D();
            outline.points = new Vector2[] { new Vector2(0, 0), new Vector2(0.5f, 1), new Vector2(1, 0) };
            def.edgeOutlines2D = new[] { outline };
            map.WriteTile(0, 0, 0, 1);
            map.WriteFlags(0, 0, 0, flags);
            Vector2[] points;
            int[] indices;
            sp2dTileCollision2D.GatherChunkGeometry(map, map.layers[0].GetChunk(0, 0), 0, 0, out points, out indices);
            CollectionAssert.AreEqual(expected, indices);
        }

        [Test]
        public void SwitchingThePhysicsKindReplacesTheCollidersAtTheNextFullBuild()
        {
            sp2dTileMapComponent map = MakeMap(8, 8, 8);
            map.WriteTile(2, 3, 0, 1);
            map.Build();
            sp2dTileChunk chunk = map.layers[0].GetChunk(0, 0);
            Assert.IsTrue(chunk.collider3D);
            Use2D(map);
            map.ForceRebuild();
            Assert.IsFalse(chunk.collider3D);
            Assert.IsNull(chunk.gameObject.GetComponent<MeshCollider>());
            Assert.AreEqual(1, chunk.colliders2D.Count);
            foreach (sp2dSpriteDefinition def in map.tileCollection.definitions)
                def.physicsKind = sp2dSpriteDefinition.kPhysics3D;
            map.ForceRebuild();
            Assert.AreEqual(0, chunk.colliders2D.Count);
            Assert.IsNull(chunk.gameObject.GetComponent<EdgeCollider2D>());
            Assert.IsTrue(chunk.collider3D);
        }
    }
}
