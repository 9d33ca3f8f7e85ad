using NorvoEngine;
using World;

namespace Battle
{
    // A drag-to-pan camera that also zooms, once SetInputEnabled (true) allows it: the middle button
    // resets the zoom, the scroll axis steps it by 0.1.
    public class DragZoomCamera : DragPanCamera
    {
        public const string kZoomAxis = "Mouse ScrollWheel";
        const float kZoomStep = 0.1f;
        const float kResetZoom = 1.0f;
        const int kMiddleButton = 2;

        public GameCamera gameCamera;
        public bool zoomEnabled = true;
        bool inputEnabled;

        void Awake()
        {
            if (!gameCamera)
                gameCamera = GetComponent<GameCamera>();
        }

        public void SetInputEnabled(bool enabled) { inputEnabled = enabled; }
        public bool IsInputEnabled() { return inputEnabled; }

        protected override void Update()
        {
            base.Update();
            if (!gameCamera || !zoomEnabled || !inputEnabled)
                return;
            if (Input.GetMouseButtonDown(kMiddleButton))
                gameCamera.SetZoomFactor(kResetZoom);
            float axis = Input.GetAxis(kZoomAxis);
            if (axis < 0f)
                gameCamera.SetZoomFactor(gameCamera.GetZoomFactor() - kZoomStep);
            else if (axis > 0f)
                gameCamera.SetZoomFactor(gameCamera.GetZoomFactor() + kZoomStep);
        }
    }
}
