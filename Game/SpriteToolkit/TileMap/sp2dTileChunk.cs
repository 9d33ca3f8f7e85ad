using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // The tile values of one chunk of a layer and the objects built from them. An empty tiles array
    // means every cell is empty. The chunk owns its meshes and colliders (see DisposeGenerated).
    [Serializable]
    public class sp2dTileChunk
    {
        public int[] tiles = new int[0];
        public GameObject gameObject;
        public Mesh mesh;
        public MeshCollider collider3D;
        public Mesh collisionMesh;
        public List<EdgeCollider2D> colliders2D = new List<EdgeCollider2D>();
        public bool dirty;

        public bool GetDirty() { return dirty; }

        public void SetDirty(bool value) { dirty = value; }

        public bool IsEmpty() { return tiles == null || tiles.Length == 0; }

        public bool HasGenerated()
        {
            return gameObject || mesh || collider3D || collisionMesh || (colliders2D != null && colliders2D.Count > 0);
        }

        public void DisposeGenerated(sp2dTileMapComponent map)
        {
            map.DisposeMesh(mesh);
            mesh = null;
            sp2dObjectUtil.DestroyImmediate(gameObject);
            gameObject = null;
            DisposeColliders(map);
        }

        public void DisposeColliders(sp2dTileMapComponent map)
        {
            map.DisposeMesh(collisionMesh);
            if (collider3D)
            {
                Mesh shared = collider3D.sharedMesh;
                if (shared && shared != collisionMesh)
                    map.DisposeMesh(shared);
                sp2dObjectUtil.DestroyImmediate(collider3D);
            }
            collisionMesh = null;
            collider3D = null;
            DestroyColliders2D();
        }

        public void DestroyColliders2D()
        {
            if (colliders2D == null)
            {
                colliders2D = new List<EdgeCollider2D>();
                return;
            }
            foreach (EdgeCollider2D collider in colliders2D)
                sp2dObjectUtil.DestroyImmediate(collider);
            colliders2D.Clear();
        }
    }
}
