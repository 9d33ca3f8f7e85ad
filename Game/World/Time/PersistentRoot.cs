using NorvoEngine;

namespace World
{
    // Keeps the first instance of its object across scene loads; a later one removes its own object.
    public class PersistentRoot : MonoBehaviour
    {
        public int rootTag;

        public static bool Exists;

        void Awake()
        {
            if (Exists)
            {
                Destroy(gameObject);
                return;
            }
            DontDestroyOnLoad(gameObject);
            Exists = true;
        }

        public void SetRootTag(int tag) { rootTag = tag; }
    }
}
