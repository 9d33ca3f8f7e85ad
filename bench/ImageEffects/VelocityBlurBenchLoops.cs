// The velocity blur benchmark's two loops over one 960 x 640 camera image (the test picture the plain GLES
// program starts from too), a camera depth texture at the far plane and a camera that stands still:
// reconstruction frames (blur mode 2) of the effect, and the same blits, values and temporaries issued by a
// plain loop with its own material.
using System.IO;
using System.Reflection;
using ImageEffects;
using NorvoEngine;

namespace NorvoBench
{
    public static class VelocityBlurBenchLoops
    {
        const int kWidth = 960;
        const int kHeight = 640;
        static VelocityBlurEffect s_Blur;
        static Material s_Material;
        static Camera s_Eye;
        static RenderTextureFormat s_Format;
        static RenderTexture s_Source;
        static RenderTexture s_Destination;
        // The view-projection the plain loop remembers from its last frame, as the effect does.
        static Matrix4x4 s_Previous;

        static Shader Load(string folder, string file)
        {
            return new Material(File.ReadAllText(Path.Combine(folder, file))).shader;
        }

        // Makes the blur from the effects' shader sources in the folder; its blur mode, or -1.
        public static int Prepare(string shaderFolder)
        {
            var eye = new GameObject("Bench Camera");
            s_Eye = eye.AddComponent<Camera>();
            s_Blur = eye.AddComponent<VelocityBlurEffect>();
            s_Blur.blurShader = Load(shaderFolder, "VelocityBlur.shader");
            s_Blur.computeBlurShader = Load(shaderFolder, "VelocityBlurCompute.shader");
            s_Blur.layerClearShader = Load(shaderFolder, "VelocityLayerClear.shader");
            if (!s_Blur.VerifyResources())
                return -1;
            FieldInfo field = typeof(VelocityBlurEffect).GetField("blurMaterial",
                                                                  BindingFlags.Instance | BindingFlags.NonPublic);
            s_Material = (Material)field.GetValue(s_Blur);
            s_Format = SystemInfo.SupportsRenderTextureFormat(13) ? (RenderTextureFormat)13 : RenderTextureFormat.ARGBHalf;
            s_Source = new RenderTexture(kWidth, kHeight, 0);
            s_Destination = new RenderTexture(kWidth, kHeight, 0);
            Graphics.Blit(EffectBenchPictures.TestImage(kWidth, kHeight), s_Source);
            EffectBenchPictures.FarDepth(kWidth, kHeight);
            // The first frame remembers the camera; from the second on it has not moved.
            EffectFrames(1);
            s_Previous = GL.GetGPUProjectionMatrix(s_Eye.projectionMatrix, true) * s_Eye.worldToCameraMatrix;
            return s_Blur.velocityCap == 8f && s_Blur.velocityDivisor == 1 ? s_Blur.blurMode : -1;
        }

        // The matrix the effect's last frame took from its clip space to the last frame's, column by column (a
        // camera that stands still makes it the identity but for rounding, which the plain program must see too).
        public static float[] ToPreviousMatrix()
        {
            Matrix4x4 m = s_Material.GetMatrix(VelocityBlurEffect.ToPrevious);
            var columns = new float[16];
            for (int i = 0; i < 16; i++)
                columns[i] = m[i];
            return columns;
        }

        // One frame of the effect's picture, bottom row first.
        public static Color32[] Picture()
        {
            EffectFrames(1);
            return EffectBenchPictures.Read(s_Destination);
        }

        public static void EffectFrames(int frames)
        {
            for (int frame = 0; frame < frames; frame++)
                s_Blur.OnRenderImage(s_Source, s_Destination);
        }

        // The effect's frame written out by hand: the same draws in the same order, at cap 8 (tiles of
        // 120 x 80 and a maximum velocity of 8).
        public static void PlainFrames(int frames)
        {
            for (int frame = 0; frame < frames; frame++)
            {
                RenderTexture velocity = RenderTexture.GetTemporary(kWidth, kHeight, 0, s_Format);
                RenderTexture tileMax = RenderTexture.GetTemporary(kWidth / 8, kHeight / 8, 0, s_Format);
                RenderTexture neighbourMax = RenderTexture.GetTemporary(kWidth / 8, kHeight / 8, 0, s_Format);
                velocity.filterMode = FilterMode.Point;
                tileMax.filterMode = FilterMode.Point;
                neighbourMax.filterMode = FilterMode.Point;
                s_Source.wrapMode = TextureWrapMode.Clamp;
                velocity.wrapMode = TextureWrapMode.Clamp;
                neighbourMax.wrapMode = TextureWrapMode.Clamp;
                tileMax.wrapMode = TextureWrapMode.Clamp;
                Matrix4x4 viewProjection = GL.GetGPUProjectionMatrix(s_Eye.projectionMatrix, true)
                                           * s_Eye.worldToCameraMatrix;
                Matrix4x4 inverse = Matrix4x4.Inverse(viewProjection);
                s_Material.SetMatrix(VelocityBlurEffect.InverseViewProjection, inverse);
                s_Material.SetMatrix(VelocityBlurEffect.PreviousViewProjection, s_Previous);
                s_Material.SetMatrix(VelocityBlurEffect.ToPrevious, s_Previous * inverse);
                s_Material.SetFloat(VelocityBlurEffect.MaxVelocity, 8f);
                s_Material.SetFloat(VelocityBlurEffect.MaxRadius, 8f);
                s_Material.SetFloat(VelocityBlurEffect.MinVelocity, s_Blur.velocityFloor);
                s_Material.SetFloat(VelocityBlurEffect.VelocityScale, s_Blur.velocityGain);
                s_Material.SetFloat(VelocityBlurEffect.Jitter, s_Blur.jitterAmount);
                s_Material.SetTexture(VelocityBlurEffect.NoiseTexture, null);
                s_Material.SetTexture(VelocityBlurEffect.VelocityTexture, velocity);
                s_Material.SetTexture(VelocityBlurEffect.NeighbourMaxTexture, neighbourMax);
                s_Material.SetTexture(VelocityBlurEffect.TileMaxTexture, tileMax);
                Graphics.Blit(s_Source, velocity, s_Material, 0);
                s_Previous = viewProjection;
                s_Source.filterMode = FilterMode.Bilinear;
                s_Material.SetFloat(VelocityBlurEffect.SoftDepth, s_Blur.depthSoftness);
                Graphics.Blit(velocity, tileMax, s_Material, 2);
                Graphics.Blit(tileMax, neighbourMax, s_Material, 3);
                Graphics.Blit(s_Source, s_Destination, s_Material, 4);
                RenderTexture.ReleaseTemporary(velocity);
                RenderTexture.ReleaseTemporary(tileMax);
                RenderTexture.ReleaseTemporary(neighbourMax);
            }
        }
    }
}
