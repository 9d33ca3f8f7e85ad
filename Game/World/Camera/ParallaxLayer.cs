using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A background layer that scrolls against its anchor (the main camera unless set): x moves by the
    // anchor's motion times factorX and wraps over two native screen widths, y follows the anchor's
    // height above the reference (the room the party stands in) times factorY.
    public class ParallaxLayer : MonoBehaviour
    {
        public const float kHalfWrap = 568f;
        public const float kWrapWidth = 1136f;

        public Transform anchor;
        public Transform reference;
        public float factorX;
        public float factorY;
        public float baseY;
        public Vector3 lastAnchorPosition;
        CameraPan mover;

        void Start()
        {
            if (!anchor && Camera.main)
                anchor = Camera.main.transform;
            baseY = transform.localPosition.y;
            if (anchor)
                lastAnchorPosition = anchor.position;
            CameraRig rig = CameraRig.GetInstance();
            mover = rig ? rig.GetPan() : null;
            if (mover)
                mover.RoomExit += OnPlayerMoved;
            ReadReference();
        }

        void OnDestroy()
        {
            if (mover)
                mover.RoomExit -= OnPlayerMoved;
        }

        void OnPlayerMoved(Room movedTo, Direction direction, RoomWaypoint from, RoomWaypoint to) { ReadReference(); }

        void ReadReference()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (manager && manager.currentRoom)
                reference = manager.currentRoom.transform;
        }

        void LateUpdate()
        {
            if (!anchor)
                return;
            Vector3 anchorPosition = anchor.position;
            Vector3 delta = anchorPosition - lastAnchorPosition;
            Vector3 local = transform.localPosition;
            local.x -= delta.x * factorX;
            float referenceY = reference ? reference.position.y : 0f;
            local.y = baseY + (anchorPosition.y - referenceY) * factorY;
            local.x = Wrap(local.x);
            transform.localPosition = local;
            lastAnchorPosition = anchorPosition;
        }

        public static float Wrap(float x)
        {
            if (x < -kHalfWrap)
                return x + kWrapWidth;
            if (x > kHalfWrap)
                return x - kWrapWidth;
            return x;
        }
    }
}
