using NorvoEngine;

namespace ImageEffects
{
    // Darkens the image by a shading term computed from the camera's depth-and-normals texture: a sampling
    // pass at a reduced size, an optional separable blur at full size and a final combination.
    public class DepthNormalShadeEffect : MonoBehaviour
    {
        public Shader shadeShader;
        Material shadeMaterial = null;
        public Texture noiseTexture; // given to the material once, when it is made
        public float sampleRadius = 0.4f;  // 0.05..1
        public ShadeSampleLevel sampleLevel = ShadeSampleLevel.Medium;
        public float shadeStrength = 1.5f; // 0.5..4
        public int blurWidth = 2;          // texels, 0..4; 0 switches the blur off
        public int downscale = 2;          // 1..6
        public float falloff = 1f;         // 0.2..2, sent as its reciprocal
        public float nearLimit = 0.01f;    // 0.00001..0.5
        public bool supportedFlag = false;

        public const string NoiseTexture = "_RandomTexture";
        public const string FarCorner = "_FarCorner";
        public const string NoiseScale = "_NoiseScale";
        public const string Parameters = "_Params";
        public const string BlurOffset = "_TexelOffsetScale";
        public const string ShadeTexture = "_SSAO";

        const int kPassCount = 5;
        const int kBlurPass = 3;
        const int kCombinePass = 4;
        const int kDepthFormat = 1;
        const float kDegreesToRadians = 0.0174532924f;

        public static Material MakeHiddenMaterial(Shader shader)
        {
            if (!shader)
                return null;
            var material = new Material(shader);
            material.hideFlags = HideFlags.HideAndDontSave;
            return material;
        }

        public static void DestroyMaterial(Material material)
        {
            if (material)
                DestroyImmediate(material);
        }

        void CreateMaterials()
        {
            if (shadeMaterial || !shadeShader.isSupported)
                return;
            shadeMaterial = MakeHiddenMaterial(shadeShader);
            shadeMaterial.SetTexture(NoiseTexture, noiseTexture);
        }

        void Start()
        {
            if (!SystemInfo.supportsImageEffects || !SystemInfo.SupportsRenderTextureFormat(kDepthFormat))
            {
                supportedFlag = false;
                enabled = false;
                return;
            }
            // A missing shader is refused as a missing material would be.
            if (shadeShader)
                CreateMaterials();
            if (!shadeMaterial || shadeMaterial.passCount != kPassCount)
            {
                supportedFlag = false;
                enabled = false;
                return;
            }
            supportedFlag = true;
        }

        void OnEnable() { camera.depthTextureMode |= DepthTextureMode.DepthNormals; }

        void OnDisable() { DestroyMaterial(shadeMaterial); }

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (!supportedFlag || !shadeShader || !shadeShader.isSupported)
            {
                enabled = false;
                return;
            }
            CreateMaterials();
            downscale = Mathf.Clamp(downscale, 1, 6);
            sampleRadius = Mathf.Clamp(sampleRadius, 0.05f, 1f);
            nearLimit = Mathf.Clamp(nearLimit, 0.00001f, 0.5f);
            shadeStrength = Mathf.Clamp(shadeStrength, 0.5f, 4f);
            falloff = Mathf.Clamp(falloff, 0.2f, 2f);
            blurWidth = Mathf.Clamp(blurWidth, 0, 4);
            RenderTexture shade = RenderTexture.GetTemporary(source.width / downscale, source.height / downscale, 0);
            Camera eye = camera;
            float d = eye.farClipPlane;
            float y = Mathf.Tan(eye.fieldOfView * kDegreesToRadians * 0.5f) * d;
            float x = y * eye.aspect;
            shadeMaterial.SetVector(FarCorner, new Vector4(x, y, d, 0f));
            float nw = 1f, nh = 1f;
            if (noiseTexture)
            {
                nw = noiseTexture.width;
                nh = noiseTexture.height;
            }
            shadeMaterial.SetVector(NoiseScale, new Vector4(shade.width / nw, shade.height / nh, 0f, 0f));
            shadeMaterial.SetVector(Parameters, new Vector4(sampleRadius, nearLimit, 1f / falloff, shadeStrength));
            bool blurring = blurWidth > 0;
            Graphics.Blit(blurring ? null : source, shade, shadeMaterial, (int)sampleLevel);
            if (blurring)
            {
                RenderTexture across = RenderTexture.GetTemporary(source.width, source.height, 0);
                shadeMaterial.SetVector(BlurOffset, new Vector4((float)blurWidth / source.width, 0f, 0f, 0f));
                shadeMaterial.SetTexture(ShadeTexture, shade);
                Graphics.Blit(null, across, shadeMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(shade);
                RenderTexture down = RenderTexture.GetTemporary(source.width, source.height, 0);
                shadeMaterial.SetVector(BlurOffset, new Vector4(0f, (float)blurWidth / source.height, 0f, 0f));
                shadeMaterial.SetTexture(ShadeTexture, across);
                Graphics.Blit(source, down, shadeMaterial, kBlurPass);
                RenderTexture.ReleaseTemporary(across);
                shade = down;
            }
            shadeMaterial.SetTexture(ShadeTexture, shade);
            Graphics.Blit(source, destination, shadeMaterial, kCombinePass);
            RenderTexture.ReleaseTemporary(shade);
        }
    }
}
