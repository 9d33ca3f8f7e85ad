// A path over the navigation mesh: the native record that the constructor makes and the finaliser
// frees, and the corner list computed from it once and cached until the path is cleared.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class NavMeshPath
    {
        internal IntPtr m_Ptr;
        internal Vector3[] m_corners;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern NavMeshPath();

        ~NavMeshPath()
        {
            DestroyNavMeshPath();
            m_Ptr = IntPtr.Zero;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void DestroyNavMeshPath();

        public Vector3[] corners
        {
            get
            {
                CalculateCorners();
                return m_corners;
            }
        }

        void CalculateCorners()
        {
            if (m_corners == null)
                m_corners = CalculateCornersInternal();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Vector3[] CalculateCornersInternal();

        public void ClearCorners()
        {
            ClearCornersInternal();
            m_corners = null;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void ClearCornersInternal();

        public extern NavMeshPathStatus status
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
    }
}
