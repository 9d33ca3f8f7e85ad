using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A pooled reaching arm: the arm sprite stretches from the object's position along its local x axis
    // for length world units, and the hand sprite sits at its tip. Moves tween length by its name
    // (kLengthProperty); turn the object to aim the arm.
    public class Grabber : MonoBehaviour
    {
        public const string kPrefabName = "Grabber";
        public const string kLengthProperty = "length";
        public const float kRestingLength = 16f;

        public sp2dBaseSprite arm;
        public sp2dBaseSprite hand;
        public float armSpriteWidth = 1f; // world units of the arm sprite under an x scale of 1
        float currentLength = -1f;

        // World units from the object's position to the hand.
        public float length
        {
            get { return currentLength; }
            set { SetLength(value); }
        }

        void Awake()
        {
            if (currentLength < 0f)
                SetLength(kRestingLength);
        }

        void SetLength(float value)
        {
            currentLength = Mathf.Max(0f, value);
            if (arm)
            {
                // The arm's transform stretches, not the sprite: a sprite's scale rebuilds its mesh, and a
                // tween changes the length every frame.
                Transform stretched = arm.transform;
                stretched.localPosition = new Vector3(currentLength * 0.5f, 0f, 0f);
                Vector3 scale = stretched.localScale;
                float width = armSpriteWidth > 0f ? armSpriteWidth : 1f;
                stretched.localScale = new Vector3(currentLength / width, scale.y, scale.z);
            }
            if (hand)
                hand.transform.localPosition = new Vector3(currentLength, 0f, 0f);
        }

        // Both sprites draw at the order of whoever reaches.
        public void SetSortingOrder(int order)
        {
            if (arm)
                arm.SetSortingOrder(order);
            if (hand)
                hand.SetSortingOrder(order);
        }

        // Stands at origin turned toward point (a rotation about z only) and answers the planar distance,
        // the length that reaches it.
        public float AimAt(Vector3 origin, Vector3 point)
        {
            transform.position = origin;
            float dx = point.x - origin.x, dy = point.y - origin.y;
            transform.localRotation = Quaternion.Euler(0f, 0f, Mathf.Atan2(dy, dx) * 57.29578f);
            return Mathf.Sqrt(dx * dx + dy * dy);
        }

        public Transform GetHand() { return hand ? hand.transform : transform; }
    }
}
