using NorvoEngine;

namespace Flow
{
    // An on-screen stick as the sample controllers read it: its deflection, each axis in -1..1, written
    // by whatever moves the stick.
    public class OnScreenStick : MonoBehaviour
    {
        public Vector2 deflection;
    }
}
