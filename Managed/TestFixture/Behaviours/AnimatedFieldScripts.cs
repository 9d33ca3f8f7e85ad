// Fields that clip curves may drive, for the native animation binding tests.
using NorvoEngine;

namespace Game
{
    public class AnimatedFields : MonoBehaviour
    {
        public float speed;
        public bool armed;
        public int count;
        public Transform target;
        // A script is no engine object a curve can name.
        public AnimatedFields buddy;
    }
}
