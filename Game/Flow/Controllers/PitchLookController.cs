using NorvoEngine;

namespace Flow
{
    // Tilts its object up and down within 60° of the horizon, by the vertical mouse axis on the desktop or
    // the stick's y on handhelds. Pitches are in the 0..360 representation: up is 0..60, down 300..360.
    public class PitchLookController : MonoBehaviour
    {
        const float kUpLimit = 60f;
        const float kDownLimit = 300f;

        public OnScreenStick stick;
        // Degrees per unit of input per frame.
        public float speed = 5f;
        float pitch;
        bool desktopInput;

        void Start() { desktopInput = SampleControllerInput.UsesDesktopInput(); }

        void Update()
        {
            float input = desktopInput ? Input.GetAxis(SampleControllerInput.kMouseY)
                                       : SampleControllerInput.Deflection(stick).y;
            Vector3 angles = transform.localEulerAngles;
            pitch = NextPitch(pitch, angles.x, -input * speed);
            transform.localEulerAngles = new Vector3(pitch, angles.y, 0f);
        }

        // The pitch after turning by delta from current, given the previous frame's pitch: a turn past a
        // limit stops at it, and a turn down past the horizon wraps to below 360 first.
        public static float NextPitch(float previous, float current, float delta)
        {
            float next = current + delta;
            if (previous <= kUpLimit)
            {
                if (delta > 0f)
                {
                    if (next > kUpLimit)
                        next = kUpLimit;
                }
                else if (delta < 0f)
                {
                    if (next < 0f)
                    {
                        next += 360f;
                        if (next < kDownLimit)
                            next = kDownLimit;
                    }
                }
            }
            else if (previous >= kDownLimit)
            {
                if (delta < 0f)
                {
                    if (next < kDownLimit)
                        next = kDownLimit;
                }
                else if (delta > 0f)
                {
                    if (next > 360f)
                    {
                        next -= 360f;
                        if (next > kUpLimit)
                            next = kUpLimit;
                    }
                }
            }
            return next;
        }
    }
}
