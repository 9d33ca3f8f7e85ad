using NorvoEngine;

namespace World
{
    // Shakes its object's position, rotation and the camera zoom with decaying random offsets: for a time
    // (Shake) or until the amplitudes die out or StopShake (StartShake). Each frame's offset replaces the
    // last one rather than adding to it, so the view trembles about its place instead of wandering off, and
    // the end of a shake puts the position, the rotation and the zoom back. A camera moved by something else
    // during a shake (a pan) shakes about its new place and keeps it. Stands still while the game is paused
    // or time is stopped.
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
        Vector3 appliedOffset;  // the position offset of the last frame, and the position it gave
        Vector3 shakenPosition;
        float appliedZoom;      // the same for the zoom factor
        float shakenZoom;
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
            TakeBackOffsets();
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
            TakeBackOffsets();
            Vector3 rest = target.position;
            target.position = rest + new Vector3(Spread(positionAmplitude.x), Spread(positionAmplitude.y),
                                                 Spread(positionAmplitude.z));
            shakenPosition = target.position;
            appliedOffset = shakenPosition - rest;
            Vector3 stored = storedRotation.eulerAngles;
            target.rotation = Quaternion.Euler(stored.x + Spread(rotationAmplitude.x), stored.y + Spread(rotationAmplitude.y),
                                               stored.z + Spread(rotationAmplitude.z));
            if (gameCamera)
            {
                float restZoom = gameCamera.GetZoomFactor();
                gameCamera.SetZoomFactor(restZoom + Spread(zoomAmplitude));
                shakenZoom = gameCamera.GetZoomFactor();
                appliedZoom = shakenZoom - restZoom;
            }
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

        // Removes the last frame's offsets where they still stand; a position or zoom set by another mover
        // since then is that mover's and stays.
        void TakeBackOffsets()
        {
            if (target && target.position == shakenPosition)
                target.position = shakenPosition - appliedOffset;
            appliedOffset = Vector3.zero;
            if (gameCamera && gameCamera.GetZoomFactor() == shakenZoom)
                gameCamera.SetZoomFactor(shakenZoom - appliedZoom);
            appliedZoom = 0f;
        }

        void Damp()
        {
            positionAmplitude *= damping;
            zoomAmplitude *= damping;
        }

        static float Spread(float amplitude) { return NorvoEngine.Random.Range(-amplitude, amplitude); }
    }
}
