using System;
using NorvoEngine;

namespace Battle
{
    // One authored enemy of a battle setup, read by the world's battle event when it spawns the enemies.
    [Serializable]
    public class EnemySpawnPoint
    {
        public GameObject prefab;
        public int level = 1;
        public int facing; // a Direction value; 0 keeps the prefab's own
        public float scale = 1f;
    }
}
