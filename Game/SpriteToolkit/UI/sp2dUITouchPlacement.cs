using NorvoEngine;

namespace SpriteToolkit
{
    // Where an item's current touch lies in the world, at the item's depth, through the UI camera that
    // sees the asking object.
    public static class sp2dUITouchPlacement
    {
        public static Vector3 TouchWorldPosition(sp2dUIItem item, GameObject asking)
        {
            Vector2 screen = item.Touch.Position;
            Vector3 itemWorld = item.transform.position;
            Camera camera = sp2dUIManager.Instance.FindCameraForObject(asking);
            if (camera == null)
                return itemWorld;
            var point = new Vector3(screen.x, screen.y, itemWorld.z - camera.transform.position.z);
            Vector3 world = camera.ScreenToWorldPoint(point);
            world.z = itemWorld.z;
            return world;
        }
    }
}
