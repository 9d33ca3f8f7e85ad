using NorvoEngine;

namespace Battle
{
    // Re-centres the colliders of a character's animation object on it.
    public class ColliderAligner : MonoBehaviour
    {
        public void Realign() {}
    }
}
