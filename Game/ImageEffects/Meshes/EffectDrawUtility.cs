using NorvoEngine;

namespace ImageEffects
{
    // Static drawing of a material over a render target: a plane in front of a camera, the one-texel
    // edge frame and a rectangle. Each leaves the destination as the active render target.
    public class EffectDrawUtility : MonoBehaviour
    {
        const int kQuads = 7;
        const float kDegreesToRadians = 0.0174532924f;
        const string kSourceTexture = "_MainTex";

        public virtual void ScriptBody() { }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            Debug.Log("EffectDrawUtility draws only for other effects; as a camera's effect it draws nothing.");
        }

        public virtual void Start() { }

        public static void DrawCameraPlane(float distance, RenderTexture source, RenderTexture destination,
                                           Material material, Camera camera)
        {
            RenderTexture.active = destination;
            material.SetTexture(kSourceTexture, source);
            GL.PushMatrix();
            GL.LoadIdentity();
            GL.LoadProjectionMatrix(camera.projectionMatrix);
            float half = camera.fieldOfView * 0.5f * kDegreesToRadians;
            float c = Mathf.Cos(half) / Mathf.Sin(half);
            float a = camera.aspect;
            float x1 = a / -c * distance * 1.0f;
            float x2 = a / c * distance * 1.0f;
            float y1 = 1f / -c * distance * 1.0f;
            float y2 = 1f / c * distance * 1.0f;
            float z = -distance;
            for (int i = 0; i < material.passCount; i++)
            {
                material.SetPass(i);
                GL.Begin(kQuads);
                EdgeFrame.Quad(x1, x2, y1, y2, z);
                GL.End();
            }
            GL.PopMatrix();
        }

        public static void DrawEdgeFrame(RenderTexture destination, Material material)
        {
            EdgeFrame.Draw(destination, material);
        }

        public static void DrawRectQuad(float x1, float x2, float y1, float y2, RenderTexture source,
                                        RenderTexture destination, Material material)
        {
            RenderTexture.active = destination;
            material.SetTexture(kSourceTexture, source);
            GL.PushMatrix();
            GL.LoadOrtho();
            for (int i = 0; i < material.passCount; i++)
            {
                material.SetPass(i);
                GL.Begin(kQuads);
                EdgeFrame.Quad(x1, x2, y1, y2);
                GL.End();
            }
            GL.PopMatrix();
        }
    }
}
