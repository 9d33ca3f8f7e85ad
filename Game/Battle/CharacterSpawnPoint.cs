using Flow;
using NorvoEngine;

namespace Battle
{
    // Where a story scene's visitor appears: the pooled prefab spawned there and the way it faces.
    public class CharacterSpawnPoint : MonoBehaviour
    {
        public GameObject prefab;
        public Direction direction = Direction.Left;
    }
}
