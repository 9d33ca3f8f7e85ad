using NorvoEngine;

namespace World
{
    // Keeps an authored room on whole-unit positions while the level is edited; in a running game it
    // removes itself.
    public class RoomGridSnap : MonoBehaviour
    {
        public bool snap;
        public Room cachedRoom;
        Transform cachedTransform;

        void Awake()
        {
            if (Application.isPlaying)
            {
                Destroy(this);
                return;
            }
            cachedRoom = GetComponent<Room>();
            cachedTransform = transform;
        }

        void Update()
        {
            if (!snap || !cachedTransform)
                return;
            Vector3 at = cachedTransform.position;
            var snapped = new Vector3(Mathf.RoundToInt(at.x), Mathf.RoundToInt(at.y), at.z);
            if (snapped != at)
                cachedTransform.position = snapped;
        }
    }
}
