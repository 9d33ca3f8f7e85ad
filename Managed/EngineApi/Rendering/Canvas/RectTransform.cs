// A transform laid out inside its parent's rectangle: anchors, pivot and size live in the native rect
// transform; offsets, corners and edge insets are worked out here from them.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class RectTransform : Transform
    {
        public delegate void ReapplyDrivenProperties(RectTransform driven);

        public static event ReapplyDrivenProperties reapplyDrivenProperties;

        public Rect rect
        {
            get
            {
                Rect value;
                INTERNAL_get_rect(out value);
                return value;
            }
        }

        public Vector2 anchorMin
        {
            get
            {
                Vector2 value;
                INTERNAL_get_anchorMin(out value);
                return value;
            }
            set { INTERNAL_set_anchorMin(ref value); }
        }

        public Vector2 anchorMax
        {
            get
            {
                Vector2 value;
                INTERNAL_get_anchorMax(out value);
                return value;
            }
            set { INTERNAL_set_anchorMax(ref value); }
        }

        public Vector2 anchoredPosition
        {
            get
            {
                Vector2 value;
                INTERNAL_get_anchoredPosition(out value);
                return value;
            }
            set { INTERNAL_set_anchoredPosition(ref value); }
        }

        public Vector2 sizeDelta
        {
            get
            {
                Vector2 value;
                INTERNAL_get_sizeDelta(out value);
                return value;
            }
            set { INTERNAL_set_sizeDelta(ref value); }
        }

        public Vector2 pivot
        {
            get
            {
                Vector2 value;
                INTERNAL_get_pivot(out value);
                return value;
            }
            set { INTERNAL_set_pivot(ref value); }
        }

        public Vector3 anchoredPosition3D
        {
            get
            {
                Vector2 position = anchoredPosition;
                return new Vector3(position.x, position.y, localPosition.z);
            }
            set
            {
                anchoredPosition = new Vector2(value.x, value.y);
                Vector3 local = localPosition;
                local.z = value.z;
                localPosition = local;
            }
        }

        public Vector2 offsetMin
        {
            get { return anchoredPosition - Vector2.Scale(sizeDelta, pivot); }
            set
            {
                Vector2 change = value - (anchoredPosition - Vector2.Scale(sizeDelta, pivot));
                sizeDelta -= change;
                anchoredPosition += Vector2.Scale(change, Vector2.one - pivot);
            }
        }

        public Vector2 offsetMax
        {
            get { return anchoredPosition + Vector2.Scale(sizeDelta, Vector2.one - pivot); }
            set
            {
                Vector2 change = value - (anchoredPosition + Vector2.Scale(sizeDelta, Vector2.one - pivot));
                sizeDelta += change;
                anchoredPosition += Vector2.Scale(change, pivot);
            }
        }

        public extern Object drivenByObject
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int drivenProperties
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Called by the native rect transform when whatever drives its properties must set them again.
        public static void SendReapplyDrivenProperties(RectTransform driven)
        {
            if (reapplyDrivenProperties != null)
                reapplyDrivenProperties(driven);
        }

        public void GetLocalCorners(Vector3[] fourCornersArray)
        {
            if (fourCornersArray == null || fourCornersArray.Length < 4)
            {
                Debug.LogError("Calling GetLocalCorners with an array that is null or has less than 4 elements.");
                return;
            }
            Rect local = rect;
            fourCornersArray[0] = new Vector3(local.x, local.y, 0.0f);
            fourCornersArray[1] = new Vector3(local.x, local.y + local.height, 0.0f);
            fourCornersArray[2] = new Vector3(local.x + local.width, local.y + local.height, 0.0f);
            fourCornersArray[3] = new Vector3(local.x + local.width, local.y, 0.0f);
        }

        public void GetWorldCorners(Vector3[] fourCornersArray)
        {
            if (fourCornersArray == null || fourCornersArray.Length < 4)
            {
                Debug.LogError("Calling GetWorldCorners with an array that is null or has less than 4 elements.");
                return;
            }
            GetLocalCorners(fourCornersArray);
            for (int i = 0; i < 4; ++i)
                fourCornersArray[i] = TransformPoint(fourCornersArray[i]);
        }

        // Edges: 0 left, 1 right, 2 top, 3 bottom.
        public void SetInsetAndSizeFromParentEdge(int edge, float inset, float size)
        {
            int axis = edge == 2 || edge == 3 ? 1 : 0;
            bool end = edge == 1 || edge == 2;
            float anchor = end ? 1.0f : 0.0f;

            Vector2 min = anchorMin;
            min[axis] = anchor;
            anchorMin = min;
            Vector2 max = anchorMax;
            max[axis] = anchor;
            anchorMax = max;
            Vector2 delta = sizeDelta;
            delta[axis] = size;
            sizeDelta = delta;

            Vector2 position = anchoredPosition;
            double pivotOnAxis = pivot[axis];
            position[axis] = end ? (float)(-(double)inset - (double)size * (1.0 - pivotOnAxis))
                                 : (float)((double)inset + (double)size * pivotOnAxis);
            anchoredPosition = position;
        }

        // Axis 0 horizontal, 1 vertical.
        public void SetSizeWithCurrentAnchors(int axis, float size)
        {
            Vector2 delta = sizeDelta;
            delta[axis] = (float)((double)size - (double)GetParentSize()[axis] * ((double)anchorMax[axis] - anchorMin[axis]));
            sizeDelta = delta;
        }

        Vector2 GetParentSize()
        {
            RectTransform parentRect = parent as RectTransform;
            if (parentRect == null)
                return Vector2.zero;
            Rect parentArea = parentRect.rect;
            return new Vector2(parentArea.width, parentArea.height);
        }

        Rect GetRectInParentSpace()
        {
            Rect local = rect;
            Vector2 shift = offsetMin + Vector2.Scale(pivot, new Vector2(local.width, local.height));
            Transform parentTransform = parent;
            if (parentTransform != null)
            {
                RectTransform parentRect = parentTransform.GetComponent<RectTransform>();
                if (parentRect != null)
                {
                    Rect parentArea = parentRect.rect;
                    shift += Vector2.Scale(anchorMin, new Vector2(parentArea.width, parentArea.height));
                }
            }
            local.x += shift.x;
            local.y += shift.y;
            return local;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_rect(out Rect value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_anchorMin(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_anchorMin(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_anchorMax(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_anchorMax(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_anchoredPosition(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_anchoredPosition(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_sizeDelta(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_sizeDelta(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_pivot(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_pivot(ref Vector2 value);
    }
}
