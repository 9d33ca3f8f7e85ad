using NorvoEngine;

namespace World
{
    // Shakes its object's position, rotation and the camera zoom with decaying random offsets: for a time
    // (Shake) or until the amplitudes die out or StopShake (StartShake). Position offsets are not undone;
    // the rotation returns to where it was. Stands still while the game is paused or time is stopped.
    public class CameraShaker : MonoBehaviour
    {
        const float kSettledPosition = 0.00001f; // squared length
        const float kSettledZoom = 0.0001f;

        public Transform target;
        public GameCamera gameCamera;
        public bool shakeOnStart;
        public bool destroyWhenDone;
        public float duration;
        public Vector3 positionAmplitude;
        public Vector3 rotationAmplitude; // degrees
        public float zoomAmplitude;
        public float damping = 1.0f;
        Quaternion storedRotation;
        float remaining;
        bool shaking;
        bool timed;

        void Start()
        {
            if (!target)
                target = transform;
            if (!gameCamera)
                gameCamera = GetComponent<GameCamera>();
            if (shakeOnStart)
                Begin(false);
        }

        public bool IsShaking() { return shaking; }

        public void Shake(float seconds, Vector3 amplitude, bool restart, float damping)
        {
            duration = seconds;
            positionAmplitude = amplitude;
            this.damping = damping;
            Begin(restart);
        }

        public void ShakeFor(float seconds)
        {
            duration = seconds;
            Begin(false);
        }

        public void SetAmplitudes(Vector3 position, Vector3 rotation)
        {
            positionAmplitude = position;
            rotationAmplitude = rotation;
            Begin(false);
        }

        public void StartShake(Vector3 amplitude, bool restart)
        {
            positionAmplitude = amplitude;
            BeginOpenEnded(restart);
        }

        // Shakes until the amplitudes die out under the damping, or until StopShake.
        public void BeginOpenEnded(bool restart)
        {
            if (shaking && !restart)
                return;
            Store();
            timed = false;
        }

        public void StopShake()
        {
            if (shaking)
                Finish();
        }

        // A timed shake of duration seconds; a running shake goes on unless restart.
        public void Begin(bool restart)
        {
            if (shaking && !restart)
                return;
            Store();
            remaining = duration;
            timed = true;
        }

        // A shake restarted while it runs keeps the rotation from before it: the current one is shaken.
        void Store()
        {
            if (!target)
                target = transform;
            if (!shaking)
                storedRotation = target.rotation;
            shaking = true;
        }

        void Finish()
        {
            target.rotation = storedRotation;
            remaining = 0f;
            shaking = false;
            damping = 1.0f;
            if (destroyWhenDone)
                Destroy(this);
        }

        void Update()
        {
            if (!shaking || PauseState.GetInstance().IsPaused() || Time.timeScale == 0f)
                return;
            target.position += new Vector3(Spread(positionAmplitude.x), Spread(positionAmplitude.y),
                                           Spread(positionAmplitude.z));
            Vector3 stored = storedRotation.eulerAngles;
            target.rotation = Quaternion.Euler(stored.x + Spread(rotationAmplitude.x), stored.y + Spread(rotationAmplitude.y),
                                               stored.z + Spread(rotationAmplitude.z));
            if (gameCamera)
                gameCamera.SetZoomFactor(gameCamera.GetZoomFactor() + Spread(zoomAmplitude));
            if (timed)
            {
                remaining -= Time.deltaTime;
                if (remaining > 0f)
                    Damp();
                else
                    Finish();
                return;
            }
            Damp();
            if (positionAmplitude.sqrMagnitude < kSettledPosition && Mathf.Abs(zoomAmplitude) < kSettledZoom)
                Finish();
        }

        void Damp()
        {
            positionAmplitude *= damping;
            zoomAmplitude *= damping;
        }

        static float Spread(float amplitude) { return NorvoEngine.Random.Range(-amplitude, amplitude); }
    }
}
