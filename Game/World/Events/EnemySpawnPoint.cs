using NorvoEngine;

namespace World
{
    // One authored enemy of a battle event, placed in its room: its transform is where the enemy stands.
    // The battle event spawns the prefab (by its object name, from the object pool) here on each arrival.
    public class EnemySpawnPoint : MonoBehaviour
    {
        public GameObject prefab;
        public Battle.Item dropValueA; // the drop component's own list entry (kept as authored)
        public int dropValueB; // percent chance of dropValueA
        public Flow.Direction direction = Flow.Direction.Left;
        public int level = 1;
        public float scale = 1f;
        public int spawnValue = -1; // the enemy's experience; negative keeps the prefab's own
        public bool dropsEnabled = true;
    }
}
