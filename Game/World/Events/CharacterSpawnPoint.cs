using Flow;
using NorvoEngine;

namespace World
{
    // Where an authored character of a room event appears (a boss, a story scene's visitor): the prefab,
    // spawned by its object name from the object pool, at this transform's position, facing direction.
    public class CharacterSpawnPoint : MonoBehaviour
    {
        public GameObject prefab;
        public Direction direction = Direction.Left;
    }
}
