using NorvoEngine;
using World;

namespace Battle
{
    // The root of the HUD: its camera and the parts of the HUD that the battle, the HUD and world code
    // read directly. The root that woke last is the live one. A root that hangs under the camera drawing
    // it (rather than sitting on a camera of its own) undoes that camera's zoom, so the HUD keeps its
    // place and size on the screen while a ring of moves or an action's close-up zooms the view.
    public class HudRoot : MonoBehaviour
    {
        static HudRoot instance;

        public GameCamera hudCamera;
        public Transform menuLayer;
        public Transform infoPanel;
        public Component pauseScreen;
        public Transform messageLayer;
        public Transform widgetLayer; // where the party's health widgets are placed
        public Transform markerLayer;
        public Transform effectLayer;
        public BattleHud battleHud;
        public Transform bannerLayer; // the turn banners' parent
        public Transform gaugeLayer;
        public Transform aimingLayer;
        public Transform ratingLayer;
        public Transform tutorialLayer;
        Vector3 restPosition;
        Vector3 restScale;
        bool started;

        public static HudRoot Instance { get { return instance; } }

        void Awake() { instance = this; }

        // The place and size the HUD keeps on the screen: the root's own at its start, after whatever made
        // it has placed it.
        void Start()
        {
            instance = this;
            restPosition = transform.localPosition;
            restScale = transform.localScale;
            started = true;
            if (!hudCamera)
                hudCamera = GetComponent<GameCamera>();
            if (!hudCamera)
                hudCamera = GetComponentInParent<GameCamera>();
            KeepScreenSize();
        }

        void LateUpdate() { KeepScreenSize(); }

        // Scaled by the inverse of the zoom the camera's projection was built with, about the camera's
        // centre: what the zoom enlarges, the root shrinks back.
        public void KeepScreenSize()
        {
            if (!started || !hudCamera || hudCamera.transform == transform)
                return;
            float undo = 1f / Mathf.Max(GameCamera.kMinZoom, hudCamera.GetProjectedZoom());
            // Depth is not zoomed: the root's distance from the camera stays as it is.
            var position = new Vector3(restPosition.x * undo, restPosition.y * undo, transform.localPosition.z);
            var scale = new Vector3(restScale.x * undo, restScale.y * undo, transform.localScale.z);
            if (transform.localPosition != position)
                transform.localPosition = position;
            if (transform.localScale != scale)
                transform.localScale = scale;
        }
    }
}
