using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The shield a shield move puts on a character: while the character carries it, plain hits on it deal
    // nothing and start the shield's reaction on the battle controller.
    public class ShieldGuard : MonoBehaviour
    {
        public const string kReactClip = "ShieldHit";
        public GameObject shieldObject;

        public void StartWith(GameObject shield) { shieldObject = shield; }

        public virtual IEnumerator ReactionSequence()
        {
            if (shieldObject)
                shieldObject.SendMessage("PlayReaction", SendMessageOptions.DontRequireReceiver);
            yield break;
        }
    }
}
