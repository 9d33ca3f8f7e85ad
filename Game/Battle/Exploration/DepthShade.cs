using System.Collections;
using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // Darkens a sprite the further it lies below the camera, so that objects low in the scene look
    // further away. Heights are world units; the shade is redone only when the camera's height changes.
    public class DepthShade : MonoBehaviour
    {
        public Transform cameraTransform; // unset: the camera rig's at start-up
        public sp2dBaseSprite sprite;     // unset: the sprite on the same object at start-up
        IEnumerator watchRoutine;
        Transform cachedTransform;
        public float nearOffset = -20f; // at or above this height difference: full brightness
        public float farOffset = -150f; // at or below it: darkest
        public float maxDarken = 0.4f;  // brightness taken away at farOffset
        public Vector3 lastCameraPosition;

        void Start()
        {
            if (!cameraTransform)
            {
                CameraRig rig = CameraRig.GetInstance();
                if (rig)
                    cameraTransform = rig.transform;
            }
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            if (!cameraTransform)
            {
                Debug.LogError("DepthShade " + name + ": no camera to shade against");
                return;
            }
            lastCameraPosition = cameraTransform.position;
            UpdateShade();
            // A camera set on the prefab has its watch from OnEnable already.
            if (watchRoutine == null)
                StartWatch();
        }

        void OnEnable()
        {
            if (cameraTransform && watchRoutine == null)
                StartWatch();
        }

        void OnDisable()
        {
            if (watchRoutine == null)
                return;
            StopCoroutine(watchRoutine);
            watchRoutine = null;
        }

        void StartWatch()
        {
            watchRoutine = WatchCamera();
            StartCoroutine(watchRoutine);
        }

        public Transform GetTransform()
        {
            if (!cachedTransform)
                cachedTransform = transform;
            return cachedTransform;
        }

        // Only red, green and blue change; alpha stays.
        public void UpdateShade()
        {
            if (!sprite || !cameraTransform)
                return;
            float d = GetTransform().position.y - cameraTransform.position.y;
            float grey;
            if (d >= nearOffset)
                grey = 1f;
            else if (d <= farOffset)
                grey = 1f - maxDarken;
            else
                grey = 1f - maxDarken * (d - nearOffset) / (farOffset - nearOffset);
            sprite.SetColor(new Color(grey, grey, grey, sprite.GetColor().a));
        }

        // A camera that moves only sideways does not re-shade.
        IEnumerator WatchCamera()
        {
            while (cameraTransform)
            {
                Vector3 seen = cameraTransform.position;
                if (seen.y != lastCameraPosition.y)
                    UpdateShade();
                lastCameraPosition = seen;
                yield return null;
            }
            watchRoutine = null;
        }
    }
}
