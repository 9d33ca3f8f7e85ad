using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Puts a two-sprite effect back as authored: both sprites white at their authored places, the two
    // extras hidden.
    public class TwinSpriteEffect : MonoBehaviour
    {
        public new Animation animation;
        public sp2dBaseSprite spriteA;
        public sp2dBaseSprite spriteB;
        public GameObject extraA;
        public GameObject extraB;
        public Vector3 offset = new Vector3(7f, 4f, 0f); // authored; no operation reads it
        Vector3 authoredA;
        Vector3 authoredB;

        void Awake()
        {
            if (!animation)
                animation = GetComponent<Animation>();
            if (spriteA)
                authoredA = spriteA.transform.localPosition;
            if (spriteB)
                authoredB = spriteB.transform.localPosition;
        }

        public void Reset()
        {
            if (spriteA)
            {
                spriteA.SetColor(Color.white);
                spriteA.transform.localPosition = authoredA;
            }
            if (spriteB)
            {
                spriteB.SetColor(Color.white);
                spriteB.transform.localPosition = authoredB;
            }
            if (extraA)
                extraA.SetActive(false);
            if (extraB)
                extraB.SetActive(false);
        }
    }
}
