using NorvoEngine;

namespace ImageEffects
{
    // Grades the image through three response curves baked into a lookup texture (and, for the depth-aware
    // grade, three more and a depth curve), optionally recolouring the result with two colours. The curves
    // are sampled only when a bake is pending, never per frame.
    public class CurveGradeEffect : CheckedEffectBase
    {
        public AnimationCurve redResponse;
        public AnimationCurve greenResponse;
        public AnimationCurve blueResponse;
        public AnimationCurve depthResponse;
        public AnimationCurve depthRedResponse;
        public AnimationCurve depthGreenResponse;
        public AnimationCurve depthBlueResponse;
        Material plainGradeMaterial = null;
        Material depthGradeMaterial = null;
        Material recolorMaterial = null;
        Texture2D responseTexture = null;      // 256 x 4: rows red, green, blue
        Texture2D depthResponseTexture = null; // 256 x 4: the depth-aware red, green, blue
        Texture2D depthWeightTexture = null;   // 256 x 1
        public Shader depthGradeShader;
        public Shader plainGradeShader;
        public Shader recolorShader;
        public bool depthGrading = false;
        public float gradeAmount = 1f;
        public bool recolorEnabled = false;
        public Color recolorFrom = new Color(1f, 1f, 1f, 1f);
        public Color recolorTo = new Color(1f, 1f, 1f, 1f);
        public int gradeMode = 0; // 1: the support check requires the camera's depth texture
        public bool rebuildPending = true;

        public const string ResponseTexture = "_RgbTex";
        public const string DepthWeightTexture = "_ZCurve";
        public const string DepthResponseTexture = "_RgbDepthTex";
        public const string Amount = "_Saturation";
        public const string FirstColour = "_SelectiveFromColor";
        public const string SecondColour = "_SelectiveToColor";

        const int kLookupWidth = 256;
        const int kRgbaFormat = 5;
        // The single-precision value nearest 1/255: 255 steps of it land on 1.0 exactly.
        const float kColumnStep = 0.003921568859368563f;

        public override void ScriptBody() { }

        public override void Start()
        {
            base.Start();
            rebuildPending = true;
        }

        public override bool VerifyResources()
        {
            VerifySupport(gradeMode == 1);
            plainGradeMaterial = PrepareMaterial(plainGradeShader, plainGradeMaterial);
            depthGradeMaterial = PrepareMaterial(depthGradeShader, depthGradeMaterial);
            recolorMaterial = PrepareMaterial(recolorShader, recolorMaterial);
            if (!responseTexture)
                responseTexture = new Texture2D(kLookupWidth, 4, (TextureFormat)kRgbaFormat, false, true);
            if (!depthResponseTexture)
                depthResponseTexture = new Texture2D(kLookupWidth, 4, (TextureFormat)kRgbaFormat, false, true);
            if (!depthWeightTexture)
                depthWeightTexture = new Texture2D(kLookupWidth, 1, (TextureFormat)kRgbaFormat, false, true);
            responseTexture.hideFlags = HideFlags.DontSave;
            depthResponseTexture.hideFlags = HideFlags.DontSave;
            depthWeightTexture.hideFlags = HideFlags.DontSave;
            responseTexture.wrapMode = TextureWrapMode.Clamp;
            depthResponseTexture.wrapMode = TextureWrapMode.Clamp;
            depthWeightTexture.wrapMode = TextureWrapMode.Clamp;
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            if (rebuildPending)
            {
                RebuildResponseTextures();
                rebuildPending = false;
            }
            if (depthGrading)
                camera.depthTextureMode |= DepthTextureMode.Depth;
            RenderTexture target = recolorEnabled ? RenderTexture.GetTemporary(source.width, source.height) : destination;
            if (depthGrading)
            {
                depthGradeMaterial.SetTexture(ResponseTexture, responseTexture);
                depthGradeMaterial.SetTexture(DepthWeightTexture, depthWeightTexture);
                depthGradeMaterial.SetTexture(DepthResponseTexture, depthResponseTexture);
                depthGradeMaterial.SetFloat(Amount, gradeAmount);
                Graphics.Blit(source, target, depthGradeMaterial);
            }
            else
            {
                plainGradeMaterial.SetTexture(ResponseTexture, responseTexture);
                plainGradeMaterial.SetFloat(Amount, gradeAmount);
                Graphics.Blit(source, target, plainGradeMaterial);
            }
            if (recolorEnabled)
            {
                recolorMaterial.SetColor(FirstColour, recolorFrom);
                recolorMaterial.SetColor(SecondColour, recolorTo);
                Graphics.Blit(target, destination, recolorMaterial);
                RenderTexture.ReleaseTemporary(target);
            }
        }

        // For a caller that changed the curves.
        public virtual void RefreshTextures() { RebuildResponseTextures(); }

        public virtual void RebuildResponseTextures()
        {
            VerifyResources();
            if (redResponse == null || greenResponse == null || blueResponse == null)
                return;
            for (float t = 0f; t <= 1f; t = (float)((double)t + kColumnStep))
            {
                float r = Mathf.Clamp(redResponse.Evaluate(t), 0f, 1f);
                float g = Mathf.Clamp(greenResponse.Evaluate(t), 0f, 1f);
                float b = Mathf.Clamp(blueResponse.Evaluate(t), 0f, 1f);
                responseTexture.SetPixel(Column(t), 0, new Color(r, r, r));
                responseTexture.SetPixel(Column(t), 1, new Color(g, g, g));
                responseTexture.SetPixel(Column(t), 2, new Color(b, b, b));
                // A depth curve the scene leaves out bakes as none: 0 for the weight, the identity for
                // the depth-aware responses.
                float z = Mathf.Clamp(Sample(depthResponse, t, 0f), 0f, 1f);
                depthWeightTexture.SetPixel(Column(t), 0, new Color(z, z, z));
                r = Mathf.Clamp(Sample(depthRedResponse, t, t), 0f, 1f);
                g = Mathf.Clamp(Sample(depthGreenResponse, t, t), 0f, 1f);
                b = Mathf.Clamp(Sample(depthBlueResponse, t, t), 0f, 1f);
                depthResponseTexture.SetPixel(Column(t), 0, new Color(r, r, r));
                depthResponseTexture.SetPixel(Column(t), 1, new Color(g, g, g));
                depthResponseTexture.SetPixel(Column(t), 2, new Color(b, b, b));
            }
            responseTexture.Apply();
            depthResponseTexture.Apply();
            depthWeightTexture.Apply();
        }

        static int Column(float t) { return (int)Mathf.Floor(t * 255f); }

        static float Sample(AnimationCurve curve, float t, float missing)
        {
            return curve == null ? missing : curve.Evaluate(t);
        }

        // The materials and lookup textures are the effect's own: they go with it.
        public virtual void OnDestroy()
        {
            DestroyOwned(plainGradeMaterial);
            DestroyOwned(depthGradeMaterial);
            DestroyOwned(recolorMaterial);
            DestroyOwned(responseTexture);
            DestroyOwned(depthResponseTexture);
            DestroyOwned(depthWeightTexture);
        }

        static void DestroyOwned(Object owned)
        {
            if (owned)
                DestroyImmediate(owned);
        }
    }
}
