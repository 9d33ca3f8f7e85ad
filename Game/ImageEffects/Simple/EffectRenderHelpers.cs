using NorvoEngine;

namespace ImageEffects
{
    // Drawing steps the simple effects share.
    public class EffectRenderHelpers
    {
        // Degrees to radians in single precision, as the shaders expect.
        const float kDegreesToRadians = 0.0174532924f;

        public static void DrawDistortion(Material material, RenderTexture source, RenderTexture destination, float angle,
                                          Vector2 center, Vector2 radius)
        {
            // A render target the device stores upside down has its image's y running the other way.
            if (source.texelSize.y < 0f)
            {
                center.y = 1f - center.y;
                angle = -angle;
            }
            Matrix4x4 rotation = Matrix4x4.TRS(Vector3.zero, Quaternion.Euler(0f, 0f, angle), Vector3.one);
            material.SetMatrix(EffectProperties.Rotation, rotation);
            material.SetVector(EffectProperties.CenterRadius, new Vector4(center.x, center.y, radius.x, radius.y));
            material.SetFloat(EffectProperties.Angle, angle * kDegreesToRadians);
            Graphics.Blit(source, destination, material);
        }

        public static void CopyImage(RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(source, destination);
        }

        public static void CopyImageWithMaterial(Material material, RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(source, destination, material);
        }
    }
}
