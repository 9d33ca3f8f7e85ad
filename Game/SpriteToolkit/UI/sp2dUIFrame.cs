using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // An axis-aligned box in its object's local space (x right, y up) whose transform sits at its top-left
    // corner, so after every reshape boundsMin is (0, -height) and boundsMax (width, 0). Reshaping moves and
    // resizes the items so they keep their distance to the sides they are anchored to, then raises
    // OnResized with the change of the min and the max corner.
    public class sp2dUIFrame : MonoBehaviour
    {
        public List<sp2dUIFrameEntry> layoutItems = new List<sp2dUIFrameEntry>();
        public Vector3 boundsMin = new Vector3(0, -1, 0);
        public Vector3 boundsMax = new Vector3(1, 0, 0);
        public bool autoResizeCollider;
        Action<Vector3, Vector3> onResized;

        public event Action<Vector3, Vector3> OnResized
        {
            add { lock (this) onResized += value; }
            remove { lock (this) onResized -= value; }
        }

        public int ItemCount { get { return layoutItems.Count; } }

        public Vector3 GetMinBounds() { return transform.localToWorldMatrix.MultiplyPoint(boundsMin); }
        public Vector3 GetMaxBounds() { return transform.localToWorldMatrix.MultiplyPoint(boundsMax); }

        public void SetBounds(Vector3 worldMin, Vector3 worldMax)
        {
            Matrix4x4 toLocal = transform.worldToLocalMatrix;
            Reshape(toLocal.MultiplyPoint(worldMin) - boundsMin, toLocal.MultiplyPoint(worldMax) - boundsMax, true);
        }

        public void Refresh() { Reshape(Vector3.zero, Vector3.zero, true); }

        public virtual void Reshape(Vector3 deltaMin, Vector3 deltaMax, bool updateChildren)
        {
            foreach (sp2dUIFrameEntry item in layoutItems)
                if (item.gameObj != null)
                    item.savedPosition = item.gameObj.transform.position;

            Vector3 corner = MoveBounds(deltaMin, deltaMax);

            if (autoResizeCollider)
            {
                var box = GetComponent<BoxCollider>();
                if (box != null)
                {
                    box.center += (deltaMin + deltaMax) / 2f - corner;
                    box.size += deltaMax - deltaMin;
                }
            }

            foreach (sp2dUIFrameEntry item in layoutItems)
                ReshapeItem(item, deltaMin, deltaMax, updateChildren);

            if (onResized != null)
                onResized(deltaMin, deltaMax);
        }

        // Applies the change to the bounds and moves the transform to the new top-left corner; answers that
        // corner before the move, in local space. The corner is turned into a world direction through the
        // transform, or (throughMatrix false) added to the world position as it stands.
        protected Vector3 MoveBounds(Vector3 deltaMin, Vector3 deltaMax, bool throughMatrix = true)
        {
            boundsMin += deltaMin;
            boundsMax += deltaMax;
            var corner = new Vector3(boundsMin.x, boundsMax.y, 0f);
            transform.position += throughMatrix ? transform.localToWorldMatrix.MultiplyVector(corner) : corner;
            boundsMin -= corner;
            boundsMax -= corner;
            return corner;
        }

        void ReshapeItem(sp2dUIFrameEntry item, Vector3 deltaMin, Vector3 deltaMax, bool updateChildren)
        {
            if (item.gameObj == null)
            {
                if (item.HasTarget)
                    Debug.LogError(sp2dUIConstants.kLayoutItemWithoutObject + name);
                return;
            }
            Transform target = item.gameObj.transform;
            // By default the item stays where it was in the world while the box's transform moved.
            Vector3 moved = transform.worldToLocalMatrix.MultiplyVector(target.position - item.savedPosition);
            Vector3 itemMin = -moved, itemMax = -moved;
            if (updateChildren)
            {
                itemMin.x += item.fixedLeft ? deltaMin.x : item.fixedRight ? deltaMax.x : 0f;
                itemMin.y += item.fixedBottom ? deltaMin.y : item.fixedTop ? deltaMax.y : 0f;
                itemMax.x += item.fixedRight ? deltaMax.x : item.fixedLeft ? deltaMin.x : 0f;
                itemMax.y += item.fixedTop ? deltaMax.y : item.fixedBottom ? deltaMin.y : 0f;
            }

            if (item.HasTarget)
            {
                // This box's local space into the item's: to the world, then into the item.
                Matrix4x4 toItem = target.worldToLocalMatrix * transform.localToWorldMatrix;
                itemMin = toItem.MultiplyVector(itemMin);
                itemMax = toItem.MultiplyVector(itemMax);
                if (item.sprite != null)
                    item.sprite.ResizeByBounds(itemMin, itemMax);
                else if (item.quad != null)
                    item.quad.Reshape(itemMin, itemMax);
                else
                    item.layout.Reshape(itemMin, itemMax, true);
                return;
            }

            Vector3 move = itemMin;
            if (item.fixedLeft && item.fixedRight)
                move.x = (itemMin.x + itemMax.x) / 2f;
            if (item.fixedTop && item.fixedBottom)
                move.y = (itemMin.y + itemMax.y) / 2f;
            target.position += transform.localToWorldMatrix.MultiplyVector(move);
        }

        // Takes the box from the object's box collider, keeping the children and the collider where they
        // are in the world, and from then on resizes the collider with the box.
        public void FitToCollider()
        {
            var box = GetComponent<BoxCollider>();
            if (box == null)
                return;
            Bounds world = box.bounds;
            Matrix4x4 toLocal = transform.worldToLocalMatrix;
            Vector3 min = toLocal.MultiplyPoint(world.min), max = toLocal.MultiplyPoint(world.max);
            Vector3 before = transform.position;
            Reshape(Vector3.Min(min, max) - boundsMin, Vector3.Max(min, max) - boundsMax, true);
            Vector3 moved = transform.worldToLocalMatrix.MultiplyVector(transform.position - before);
            for (int i = 0; i < transform.childCount; ++i)
                transform.GetChild(i).localPosition -= moved;
            box.center -= moved;
            autoResizeCollider = true;
        }
    }
}
