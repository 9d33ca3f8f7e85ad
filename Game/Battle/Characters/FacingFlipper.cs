using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Mirrors a character's animation rig; enabling it faces the rig the authored way again.
    public class FacingFlipper : MonoBehaviour
    {
        public CharacterAnimation rig;
        bool flipped;

        void Awake()
        {
            if (!rig)
                rig = GetComponent<CharacterAnimation>();
        }

        void OnEnable()
        {
            transform.localRotation = Quaternion.identity;
            SetFlipped(false);
        }

        public bool IsFlipped() { return flipped; }

        public void SetFlipped(bool f)
        {
            if (f == flipped)
                return;
            flipped = f;
            if (rig)
                rig.SetFacingFlipped(f);
        }
    }
}
