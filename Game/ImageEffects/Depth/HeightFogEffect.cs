using NorvoEngine;

namespace ImageEffects
{
    // Fog by distance from the camera and height in the world: the rays through the view's four corners go
    // to the shader as the rows of a matrix, and one full-screen quad whose vertices carry their corner's
    // row lets the shader rebuild each pixel's world position from the camera's depth texture.
    public class HeightFogEffect : CheckedEffectBase
    {
        public Shader fogShader;
        Material fogMaterial = null;
        public int fogVariant = 0; // the fog shader's pass
        public float cameraNear = 0.5f;
        public float cameraFar = 50f;
        public float cameraFieldOfView = 60f;
        public float cameraAspect = 1.333333f;
        public float fogStartDistance = 200f;
        public float fogDensity = 1f;   // sent times 0.01
        public float heightRange = 100f; // sent as its reciprocal
        public float fogBaseHeight = 0f;
        public Color fogColour = Color.grey;

        public const string FrustumCorners = "_FrustumCornersWS";
        public const string CameraPosition = "_CameraWS";
        public const string StartDistance = "_StartDistance";
        public const string HeightParameters = "_Y";
        public const string Density = "_GlobalDensity";
        public const string Colour = "_FogColor";
        public const string MainTexture = "_MainTex";

        const float kDegreesToRadians = 0.01745329238f;
        const int kQuads = 7;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            fogMaterial = PrepareMaterial(fogShader, fogMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            Camera eye = camera;
            cameraNear = eye.nearClipPlane;
            cameraFar = eye.farClipPlane;
            cameraFieldOfView = eye.fieldOfView;
            cameraAspect = eye.aspect;
            Matrix4x4 corners = Matrix4x4.identity;
            float half = cameraFieldOfView * 0.5f;
            float t = Mathf.Tan(half * kDegreesToRadians);
            Vector3 toRight = eye.transform.right * cameraNear * t * cameraAspect;
            Vector3 toTop = eye.transform.up * cameraNear * t;
            Vector3 forward = eye.transform.forward;
            Vector3 topLeft = (forward * cameraNear - toRight) + toTop;
            float scale = topLeft.magnitude * cameraFar / cameraNear;
            topLeft.Normalize();
            topLeft *= scale;
            Vector3 topRight = (forward * cameraNear + toRight) + toTop;
            topRight.Normalize();
            topRight *= scale;
            Vector3 bottomRight = (forward * cameraNear + toRight) - toTop;
            bottomRight.Normalize();
            bottomRight *= scale;
            Vector3 bottomLeft = (forward * cameraNear - toRight) - toTop;
            bottomLeft.Normalize();
            bottomLeft *= scale;
            corners.SetRow(0, topLeft);
            corners.SetRow(1, topRight);
            corners.SetRow(2, bottomRight);
            corners.SetRow(3, bottomLeft);
            fogMaterial.SetMatrix(FrustumCorners, corners);
            fogMaterial.SetVector(CameraPosition, eye.transform.position);
            fogMaterial.SetVector(StartDistance, new Vector4(1f / fogStartDistance, scale - fogStartDistance, 0f, 0f));
            fogMaterial.SetVector(HeightParameters, new Vector4(fogBaseHeight, 1f / heightRange, 0f, 0f));
            fogMaterial.SetFloat(Density, fogDensity * 0.01f);
            fogMaterial.SetColor(Colour, fogColour);
            BlitWithCornerIndices(source, destination, fogMaterial, fogVariant);
        }

        // The quad's z is the row of its corner's ray: 3 bottom left, 2 bottom right, 1 top right, 0 top left.
        public static void BlitWithCornerIndices(RenderTexture source, RenderTexture destination, Material material,
                                                 int pass)
        {
            RenderTexture.active = destination;
            material.SetTexture(MainTexture, source);
            GL.PushMatrix();
            GL.LoadOrtho();
            material.SetPass(pass);
            GL.Begin(kQuads);
            GL.MultiTexCoord2(0, 0f, 0f);
            GL.Vertex3(0f, 0f, 3f);
            GL.MultiTexCoord2(0, 1f, 0f);
            GL.Vertex3(1f, 0f, 2f);
            GL.MultiTexCoord2(0, 1f, 1f);
            GL.Vertex3(1f, 1f, 1f);
            GL.MultiTexCoord2(0, 0f, 1f);
            GL.Vertex3(0f, 1f, 0f);
            GL.End();
            GL.PopMatrix();
        }
    }
}
