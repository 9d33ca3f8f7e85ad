using NorvoEngine;

namespace World
{
    // Marks an object for the editor only: gone as soon as the game runs.
    public class EditorOnlyMarker : MonoBehaviour
    {
        void Awake()
        {
            if (Application.isPlaying)
                Destroy(this);
        }
    }
}
