using NorvoEngine;

namespace Battle
{
    // Pans its camera while the pointer is held: the world point under the pointer stays under it.
    public class DragPanCamera : MonoBehaviour
    {
        protected Vector3 dragStartMouse;
        protected Vector3 dragStartCamera;
        Camera cachedCamera;

        protected Camera PanCamera
        {
            get
            {
                if (!cachedCamera)
                    cachedCamera = GetComponent<Camera>();
                return cachedCamera;
            }
        }

        protected virtual void Update()
        {
            Camera panned = PanCamera;
            if (!panned)
                return;
            if (Input.GetMouseButtonDown(0))
            {
                dragStartMouse = Input.mousePosition;
                dragStartCamera = panned.transform.position;
            }
            if (Input.GetMouseButton(0))
                panned.transform.position = dragStartCamera + panned.ScreenToWorldPoint(dragStartMouse) -
                                            panned.ScreenToWorldPoint(Input.mousePosition);
        }
    }
}
