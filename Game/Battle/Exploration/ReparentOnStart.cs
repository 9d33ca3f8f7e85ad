using NorvoEngine;

namespace Battle
{
    // Moves its object under another parent once, at start-up, sets it active or not, and goes away
    // (the object stays).
    public class ReparentOnStart : MonoBehaviour
    {
        public Transform newParent;
        public bool activeAfter = true;

        void Start()
        {
            transform.parent = newParent;
            gameObject.SetActive(activeAfter);
            Destroy(this);
        }
    }
}
