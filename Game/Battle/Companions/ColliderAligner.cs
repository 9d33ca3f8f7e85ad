using NorvoEngine;

namespace Battle
{
    // Re-centres the colliders of a character's animation object on it: after a battle, a hit area that
    // followed a part of a move (or was left where the last clip put it) goes back to the object's origin,
    // where the character's clips are centred. A 3D box keeps its depth.
    public class ColliderAligner : MonoBehaviour
    {
        public void Realign()
        {
            foreach (BoxCollider2D box in GetComponents<BoxCollider2D>())
                box.center = Vector2.zero;
            foreach (CircleCollider2D circle in GetComponents<CircleCollider2D>())
                circle.center = Vector2.zero;
            foreach (BoxCollider box in GetComponents<BoxCollider>())
                box.center = new Vector3(0f, 0f, box.center.z);
        }
    }
}
