using NorvoEngine;

namespace Battle
{
    // On a HUD prefab: hides one child object when the prefab starts; no game code calls it.
    public class HideChildOnStart : MonoBehaviour
    {
        public GameObject child;

        void Start()
        {
            if (child)
                child.SetActive(false);
        }
    }
}
