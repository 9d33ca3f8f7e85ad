using NorvoEngine;

namespace SpriteToolkit
{
    // Moves its transform with the finger that presses its item, keeping the offset from the press and
    // its own depth.
    public class sp2dUIDraggable : sp2dUIWidget
    {
        Vector3 dragOffset = Vector3.zero;
        bool isDragging;

        void OnEnable()
        {
            if (uiItem == null)
                return;
            uiItem.OnDown += HandleDragDown;
            uiItem.OnRelease += HandleDragRelease;
        }

        void OnDisable()
        {
            if (uiItem != null)
            {
                uiItem.OnDown -= HandleDragDown;
                uiItem.OnRelease -= HandleDragRelease;
            }
            if (isDragging)
            {
                if (sp2dUIManager.ExistingInstance != null)
                    sp2dUIManager.ExistingInstance.OnInputPass -= DragUpdate;
                isDragging = false;
            }
        }

        void HandleDragDown()
        {
            if (!isDragging)
                sp2dUIManager.Instance.OnInputPass += DragUpdate;
            isDragging = true;
            dragOffset = Vector3.zero;
            dragOffset = transform.position - DragTouchPosition();
        }

        void HandleDragRelease()
        {
            if (!isDragging)
                return;
            if (sp2dUIManager.ExistingInstance != null)
                sp2dUIManager.ExistingInstance.OnInputPass -= DragUpdate;
            isDragging = false;
        }

        void DragUpdate() { transform.position = DragTouchPosition(); }

        // Without a camera that sees this object the object stays where it is.
        Vector3 DragTouchPosition()
        {
            Vector2 touch = uiItem.Touch.Position;
            Camera camera = sp2dUIManager.Instance.FindCameraForObject(gameObject);
            if (camera == null)
                return transform.position;
            float z = transform.position.z;
            Vector3 p = camera.ScreenToWorldPoint(new Vector3(touch.x, touch.y, z - camera.transform.position.z));
            p.z = z;
            return p + dragOffset;
        }
    }
}
