using NorvoEngine;

namespace World
{
    // Keeps the charge effect of a boss part at its anchor plus an offset, every frame after the moves.
    public class ChargeEffectFollow : MonoBehaviour
    {
        public Transform followed;
        public Vector3 offset;

        public void Follow(Transform target, Vector3 targetOffset)
        {
            followed = target;
            offset = targetOffset;
            LateUpdate();
        }

        void LateUpdate()
        {
            if (followed)
                transform.position = followed.position + offset;
        }
    }
}
