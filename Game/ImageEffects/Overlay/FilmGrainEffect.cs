using NorvoEngine;

namespace ImageEffects
{
    // Film grain: a grid of quads about 64 source pixels wide, each showing one randomly chosen texel of
    // a noise texture, drawn over the image, or into a smaller target a last pass blends in when the grain
    // is softened. Compute-class devices may use a second shader that also gets the frame counter.
    public class FilmGrainEffect : CheckedEffectBase
    {
        public Texture2D grainNoiseTexture;
        public Shader grainShader;
        Material grainMaterial = null;
        public Shader computeGrainShader;
        Material computeGrainMaterial = null;
        public float grainStrength = 0.25f;
        public float overallAmount = 0.5f;
        public float shadowAmount = 1f;
        public float highlightAmount = 1f;
        public float greyPivot = 0.2f;
        public bool preferComputePath = false;
        public float grainSoftness = 0f; // 0..0.99
        public bool singleChannel = false;
        public Vector3 channelStrength = new Vector3(1f, 1f, 1f);
        public Vector3 channelTiling = new Vector3(64f, 64f, 64f);
        public float singleChannelTiling = 64f;
        public int noiseFilterMode = 1;

        // Source pixels a grid cell is wide.
        public static float grainTilePixels = 64f;

        public const string FrameCounter = "_FrameCount";
        public const string NoiseTexture = "_NoiseTex";
        public const string MainTexture = "_MainTex";
        public const string ChannelStrength = "_NoisePerChannel";
        public const string ChannelTiling = "_NoiseTilingPerChannel";
        public const string GreyPivot = "_MidGrey";
        public const string Amounts = "_NoiseAmount";

        const float kSmallestNormal = 1.17549435e-38f;
        const int kQuads = 7;

        public override void ScriptBody() { }

        bool UsesComputePath() { return preferComputePath && computeCapable; }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            grainMaterial = PrepareMaterial(grainShader, grainMaterial);
            if (UsesComputePath())
                computeGrainMaterial = PrepareMaterial(computeGrainShader, computeGrainMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (!VerifyResources() || grainNoiseTexture == null)
            {
                Graphics.Blit(source, destination);
                if (grainNoiseTexture == null)
                    Debug.LogWarning("The film grain has no noise texture: the image is shown without grain.", transform);
                return;
            }
            grainSoftness = Mathf.Clamp(grainSoftness, 0f, 0.99f);
            Vector4 strength = singleChannel ? new Vector3(1f, 1f, 1f) : channelStrength;
            Vector4 pivot = new Vector3(greyPivot, 1f / (1f - greyPivot), -1f / greyPivot);
            Vector4 amounts = new Vector3(overallAmount, shadowAmount, highlightAmount) * grainStrength;
            if (UsesComputePath())
            {
                Material m = computeGrainMaterial;
                m.SetFloat(FrameCounter, Time.frameCount);
                m.SetTexture(NoiseTexture, grainNoiseTexture);
                m.SetVector(ChannelStrength, strength);
                m.SetVector(GreyPivot, pivot);
                m.SetVector(Amounts, amounts);
                if (grainSoftness > kSmallestNormal)
                    DrawSoftened(source, destination, m, singleChannel ? 3 : 2, 4);
                else
                    ScatterNoiseCells(source, destination, m, grainNoiseTexture, singleChannel ? 1 : 0);
                return;
            }
            Material g = grainMaterial;
            if (grainNoiseTexture)
            {
                grainNoiseTexture.wrapMode = TextureWrapMode.Repeat;
                grainNoiseTexture.filterMode = (FilterMode)noiseFilterMode;
            }
            g.SetTexture(NoiseTexture, grainNoiseTexture);
            g.SetVector(ChannelStrength, strength);
            Vector4 tiling = singleChannel ? new Vector3(singleChannelTiling, singleChannelTiling, singleChannelTiling)
                                           : channelTiling;
            g.SetVector(ChannelTiling, tiling);
            g.SetVector(GreyPivot, pivot);
            g.SetVector(Amounts, amounts);
            if (grainSoftness > kSmallestNormal)
                DrawSoftened(source, destination, g, 2, 1);
            else
                ScatterNoiseCells(source, destination, g, grainNoiseTexture, 0);
        }

        // The grid goes into a target scaled by (1 - softness); the last pass blends it over the image.
        void DrawSoftened(RenderTexture source, RenderTexture destination, Material material, int gridPass, int blendPass)
        {
            float scale = 1f - grainSoftness;
            RenderTexture target = RenderTexture.GetTemporary((int)(source.width * scale), (int)(source.height * scale));
            ScatterNoiseCells(source, target, material, grainNoiseTexture, gridPass);
            material.SetTexture(NoiseTexture, target);
            Graphics.Blit(source, destination, material, blendPass);
            RenderTexture.ReleaseTemporary(target);
        }

        // x and y accumulate in single precision, so a last column or row may start just below 1 and
        // reach past the edge.
        public static void ScatterNoiseCells(RenderTexture source, RenderTexture destination, Material material,
                                             Texture2D noise, int pass)
        {
            RenderTexture.active = destination;
            float noiseSize = noise.width * 1f;
            float cells = (1f * source.width) / grainTilePixels;
            material.SetTexture(MainTexture, source);
            GL.PushMatrix();
            GL.LoadOrtho();
            float aspect = (1f * source.width) / (1f * source.height);
            float stepX = 1f / cells;
            float stepY = stepX * aspect;
            float texTile = noiseSize / (noise.width * 1f);
            material.SetPass(pass);
            GL.Begin(kQuads);
            for (float x = 0f; x < 1f; x += stepX)
            {
                for (float y = 0f; y < 1f; y += stepY)
                {
                    float u = Random.Range(0f, 1f);
                    float v = Random.Range(0f, 1f);
                    u = Mathf.Floor(u * noiseSize) / noiseSize;
                    v = Mathf.Floor(v * noiseSize) / noiseSize;
                    float d = texTile * (1f / noiseSize);
                    GL.MultiTexCoord2(0, u, v);
                    GL.MultiTexCoord2(1, 0f, 0f);
                    GL.Vertex3(x, y, 0.1f);
                    GL.MultiTexCoord2(0, u + d, v);
                    GL.MultiTexCoord2(1, 1f, 0f);
                    GL.Vertex3(x + stepX, y, 0.1f);
                    GL.MultiTexCoord2(0, u + d, v + d);
                    GL.MultiTexCoord2(1, 1f, 1f);
                    GL.Vertex3(x + stepX, y + stepY, 0.1f);
                    GL.MultiTexCoord2(0, u, v + d);
                    GL.MultiTexCoord2(1, 0f, 1f);
                    GL.Vertex3(x, y + stepY, 0.1f);
                }
            }
            GL.End();
            GL.PopMatrix();
        }

        // The materials are the effect's own: they go with it.
        public virtual void OnDestroy()
        {
            if (grainMaterial)
                DestroyImmediate(grainMaterial);
            if (computeGrainMaterial)
                DestroyImmediate(computeGrainMaterial);
        }
    }
}
