// Levels of detail of a group of renderers: the most detailed level first, each shown while the
// group's reference sphere covers more than its fraction of the screen height.
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct LOD
    {
        public float screenRelativeTransitionHeight;
        public Renderer[] renderers;

        public LOD(float screenRelativeTransitionHeight, Renderer[] renderers)
        {
            this.screenRelativeTransitionHeight = screenRelativeTransitionHeight;
            this.renderers = renderers;
        }
    }

    public sealed class LODGroup : Component
    {
        public Vector3 localReferencePoint
        {
            get
            {
                Vector3 value;
                INTERNAL_get_localReferencePoint(out value);
                return value;
            }
            set { INTERNAL_set_localReferencePoint(ref value); }
        }

        public extern float size
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int lodCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RecalculateBounds();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetLODS(LOD[] lods);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ForceLOD(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_localReferencePoint(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_localReferencePoint(ref Vector3 value);
    }
}
