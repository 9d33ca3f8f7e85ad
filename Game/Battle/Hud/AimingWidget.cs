using NorvoEngine;

namespace Battle
{
    // The battle HUD's aiming needle: once started it swings between -sweepDegrees and +sweepDegrees
    // about its rest direction (degrees per second: swingSpeed); stopped, it keeps the angle a shot is
    // aimed at. Driven by its own Update on scaled time. Pooled.
    public class AimingWidget : MonoBehaviour
    {
        public float sweepDegrees = 45f;
        public float swingSpeed = 120f; // degrees per second
        public float angle;             // degrees, counter-clockwise from the rest direction
        bool running;
        float direction = 1f;

        public void StartAim()
        {
            angle = 0f;
            direction = 1f;
            running = true;
            gameObject.SetActive(true);
        }

        // The angle it stopped at.
        public float StopAim()
        {
            running = false;
            return angle;
        }

        public bool IsRunning() { return running; }

        void Update()
        {
            if (!running)
                return;
            angle += direction * swingSpeed * Time.deltaTime;
            if (angle > sweepDegrees || angle < -sweepDegrees)
            {
                angle = Mathf.Clamp(angle, -sweepDegrees, sweepDegrees);
                direction = -direction;
            }
            transform.localRotation = Quaternion.Euler(0f, 0f, angle);
        }
    }
}
