using NorvoEngine;

namespace Persistence
{
    // The four slots of a party screen that SlotLinks shows and hides; any of them may be missing.
    public class SlotHolder : MonoBehaviour
    {
        public GameObject slotA;
        public GameObject slotB;
        public GameObject slotC;
        public GameObject slotD;
    }
}
