using System.Collections;
using NorvoEngine;

namespace Battle
{
    // The shield a shield move puts on a character: while the character carries it, plain hits on it deal
    // nothing and start the shield's reaction on the battle controller. The shield object arrives showing
    // its flight clip; handed over, it is told to play its appear clip, as it is told to react to a hit
    // (its own timeline owns its children, so the shield object's own behaviour plays both).
    public class ShieldGuard : MonoBehaviour
    {
        public const string kReactClip = "ShieldHit";
        public const string kAppearMessage = "PlayAppear";
        public GameObject shieldObject;

        public void StartWith(GameObject shield)
        {
            shieldObject = shield;
            if (shield)
                shield.SendMessage(kAppearMessage, SendMessageOptions.DontRequireReceiver);
        }

        public virtual IEnumerator ReactionSequence()
        {
            if (shieldObject)
                shieldObject.SendMessage("PlayReaction", SendMessageOptions.DontRequireReceiver);
            yield break;
        }
    }
}
