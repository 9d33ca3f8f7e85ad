using NorvoEngine;

namespace Persistence
{
    // On each slot object: the links drawn from this slot towards the four slots. Slots A and B use the
    // links towards C and D, slots C and D those towards A and B.
    public class SlotLinkHolder : MonoBehaviour
    {
        public GameObject linkToA;
        public GameObject linkToB;
        public GameObject linkToC;
        public GameObject linkToD;
    }
}
