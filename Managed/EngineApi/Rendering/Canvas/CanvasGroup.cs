// Alpha, interaction and raycast blocking shared by a canvas element and everything under it.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class CanvasGroup : Component, ICanvasRaycastFilter
    {
        public extern float alpha
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool interactable
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool blocksRaycasts
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool ignoreParentGroups
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public bool IsRaycastLocationValid(Vector2 sp, Camera eventCamera) { return blocksRaycasts; }
    }
}
