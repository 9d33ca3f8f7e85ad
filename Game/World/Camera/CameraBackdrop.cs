using System.Collections;
using NorvoEngine;

namespace World
{
    // On a background camera: follows the tagged main camera's zoom at half strength. In the editor it
    // also copies its background colour and sets the tagged camera to clear depth only.
    public class CameraBackdrop : MonoBehaviour
    {
        public const string kCameraTag = "MainCamera";
        public const int kClearDepthOnly = 3;

        public Camera taggedCamera;
        GameCamera ownCamera;

        void Awake()
        {
            if (!Application.isPlaying)
            {
                Camera own = GetComponent<Camera>();
                GameObject tagged = GameObject.FindWithTag(kCameraTag);
                taggedCamera = tagged ? tagged.GetComponent<Camera>() : null;
                if (own && taggedCamera)
                {
                    taggedCamera.backgroundColor = own.backgroundColor;
                    taggedCamera.clearFlags = (CameraClearFlags)kClearDepthOnly;
                }
                return;
            }
            ownCamera = GetComponent<GameCamera>();
        }

        void Start() { StartCoroutine(FollowZoom()); }

        // The camera kept in the field is the one followed; only without it is the tag looked up, since a
        // level that comes in behind a loading screen still has that screen's tagged camera at its start.
        IEnumerator FollowZoom()
        {
            GameObject tagged = taggedCamera ? taggedCamera.gameObject : GameObject.FindWithTag(kCameraTag);
            GameCamera main = tagged ? tagged.GetComponent<GameCamera>() : null;
            while (true)
            {
                if (ownCamera && main)
                    ownCamera.SetZoomFactor(1f + (main.GetZoomFactor() - 1f) * 0.5f);
                yield return null;
            }
        }
    }
}
