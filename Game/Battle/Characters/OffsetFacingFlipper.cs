using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Mirrors a character's animation rig whose pivot is off centre: the rig moves to the mirrored side.
    public class OffsetFacingFlipper : MonoBehaviour
    {
        public static readonly Vector3 kFlippedPlace = new Vector3(89f, -10f, 0f);
        public static readonly Vector3 kUnflippedPlace = new Vector3(-89f, -10f, 0f);

        public CharacterAnimation rig;
        public Renderer rigRenderer;
        bool flipped;

        void Awake()
        {
            if (!rig)
                rig = GetComponentInChildren<CharacterAnimation>();
            if (!rigRenderer && rig)
                rigRenderer = rig.GetComponent<Renderer>();
        }

        void OnEnable()
        {
            flipped = true; // so that enabling always applies the unflipped place
            SetFlipped(false);
        }

        public bool IsFlipped() { return flipped; }

        public void SetFlipped(bool f)
        {
            if (f == flipped)
                return;
            flipped = f;
            if (!rig)
                return;
            rig.SetFacingFlipped(f);
            rig.transform.localPosition = f ? kFlippedPlace : kUnflippedPlace;
        }
    }
}
