// Drawing outside the renderer components: meshes drawn at once with the pass the last
// Material.SetPass applied, procedural draws, render-target selection and random-write targets.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed partial class Graphics
    {
        public static void DrawMeshNow(Mesh mesh, Vector3 position, Quaternion rotation)
        {
            DrawMeshNow(mesh, position, rotation, -1);
        }

        public static void DrawMeshNow(Mesh mesh, Vector3 position, Quaternion rotation, int materialIndex)
        {
            INTERNAL_CALL_Internal_DrawMeshNow1(mesh, ref position, ref rotation, materialIndex);
        }

        public static void DrawMeshNow(Mesh mesh, Matrix4x4 matrix) { DrawMeshNow(mesh, matrix, -1); }

        public static void DrawMeshNow(Mesh mesh, Matrix4x4 matrix, int materialIndex)
        {
            INTERNAL_CALL_Internal_DrawMeshNow2(mesh, ref matrix, materialIndex);
        }

        // Second names of the four DrawMeshNow overloads, kept for scripts written against them.
        public static void DrawMeshImmediate(Mesh mesh, Vector3 position, Quaternion rotation)
        {
            DrawMeshNow(mesh, position, rotation);
        }

        public static void DrawMeshImmediate(Mesh mesh, Vector3 position, Quaternion rotation, int materialIndex)
        {
            DrawMeshNow(mesh, position, rotation, materialIndex);
        }

        public static void DrawMeshImmediate(Mesh mesh, Matrix4x4 matrix) { DrawMeshNow(mesh, matrix); }

        public static void DrawMeshImmediate(Mesh mesh, Matrix4x4 matrix, int materialIndex)
        {
            DrawMeshNow(mesh, matrix, materialIndex);
        }

        // The device's description, as SystemInfo gives it.
        public static string graphicsDeviceName { get { return SystemInfo.graphicsDeviceName; } }
        public static string graphicsDeviceVendor { get { return SystemInfo.graphicsDeviceVendor; } }
        public static string graphicsDeviceVersion { get { return SystemInfo.graphicsDeviceVersion; } }
        public static bool supportsVertexPrograms { get { return SystemInfo.supportsVertexPrograms; } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DrawProcedural(MeshTopology topology, int vertexCount, int instanceCount);

        public static void DrawProcedural(MeshTopology topology, int vertexCount)
        {
            DrawProcedural(topology, vertexCount, 1);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DrawProceduralIndirect(MeshTopology topology, ComputeBuffer bufferWithArgs,
                                                         int argsOffset);

        public static void SetRenderTarget(RenderTexture rt) { Internal_SetRT(rt, 0, -1); }
        public static void SetRenderTarget(RenderTexture rt, int mipLevel) { Internal_SetRT(rt, mipLevel, -1); }

        public static void SetRenderTarget(RenderTexture rt, int mipLevel, CubemapFace face)
        {
            Internal_SetRT(rt, mipLevel, (int)face);
        }

        public static void SetRenderTarget(RenderBuffer colorBuffer, RenderBuffer depthBuffer)
        {
            Internal_SetRTBuffer(out colorBuffer, out depthBuffer);
        }

        public static void SetRenderTarget(RenderBuffer[] colorBuffers, RenderBuffer depthBuffer)
        {
            Internal_SetRTBuffers(colorBuffers, out depthBuffer);
        }

        public static RenderBuffer activeColorBuffer
        {
            get { RenderBuffer value; GetActiveColorBuffer(out value); return value; }
        }

        public static RenderBuffer activeDepthBuffer
        {
            get { RenderBuffer value; GetActiveDepthBuffer(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearRandomWriteTargets();

        public static void SetRandomWriteTarget(int index, RenderTexture uav)
        {
            Internal_SetRandomWriteTargetRT(index, uav);
        }

        public static void SetRandomWriteTarget(int index, ComputeBuffer uav)
        {
            Internal_SetRandomWriteTargetBuffer(index, uav);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetupVertexLights(Light[] lights);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_DrawMeshNow1(Mesh mesh, ref Vector3 position, ref Quaternion rotation,
                                                               int materialIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_DrawMeshNow2(Mesh mesh, ref Matrix4x4 matrix, int materialIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetRT(RenderTexture rt, int mipLevel, int face);
        // By reference: the engine only reads them.
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetRTBuffer(out RenderBuffer colorBuffer, out RenderBuffer depthBuffer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetRTBuffers(RenderBuffer[] colorBuffers, out RenderBuffer depthBuffer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetActiveColorBuffer(out RenderBuffer res);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetActiveDepthBuffer(out RenderBuffer res);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetRandomWriteTargetRT(int index, RenderTexture uav);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetRandomWriteTargetBuffer(int index, ComputeBuffer uav);
    }

    public sealed class GeometryUtility
    {
        // Left, right, bottom, top, near, far, with normals pointing inside.
        public static Plane[] CalculateFrustumPlanes(Camera camera)
        {
            return CalculateFrustumPlanes(camera.projectionMatrix * camera.worldToCameraMatrix);
        }

        public static Plane[] CalculateFrustumPlanes(Matrix4x4 worldToProjectionMatrix)
        {
            Plane[] planes = new Plane[6];
            INTERNAL_CALL_Internal_ExtractPlanes(planes, ref worldToProjectionMatrix);
            return planes;
        }

        public static bool TestPlanesAABB(Plane[] planes, Bounds bounds)
        {
            return INTERNAL_CALL_TestPlanesAABB(planes, ref bounds);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_ExtractPlanes(Plane[] planes, ref Matrix4x4 worldToProjectionMatrix);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_TestPlanesAABB(Plane[] planes, ref Bounds bounds);
    }
}
