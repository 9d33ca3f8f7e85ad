using NorvoEngine;

namespace ImageEffects
{
    // Depth of field without compute: marks in the image how far each pixel lies from the focus depth,
    // blurs reduced copies and composites sharp and blurred by the mark. A near layer blurs what lies in
    // front of the focus on its own; bokeh sprites draw a textured quad per bright, defocused point, one
    // quad per texel of the sprite canvas from the shared quad meshes.
    public class FocusBlurEffect : CheckedEffectBase
    {
        public static int DownsamplePass;
        public static float SpriteSpreadBoost;

        static FocusBlurEffect()
        {
            DownsamplePass = 6;
            SpriteSpreadBoost = 2f;
        }

        public Transform focusTarget;
        public Shader spreadShader;
        Material spreadMaterial = null;
        public Shader focusShader;
        Material focusMaterial = null;
        public Shader spriteShader;
        public Texture spriteTexture;
        Material spriteMaterial = null;
        // Pooled temporaries, held only between AcquireTargets and ReleaseTargets of one frame.
        RenderTexture nearLayer = null;
        RenderTexture halfWork = null;
        RenderTexture defocused = null;
        RenderTexture quarterWork = null;
        RenderTexture spriteCanvas = null;
        RenderTexture spritePoints = null;
        public int qualityLevel = 1;    // above 1 the near layer is processed
        public int resolutionLevel = 4; // picks the two size dividers
        public bool simpleSetup = true;
        public float focusDistance = 1f;
        public float falloff = 0.5f; // at least 0.1
        public float detailedFocusDistance = 0f;
        public float detailedNearCurve = 1f;
        public float detailedFarCurve = 1f;
        public float nearCurve = 2f;
        public float farCurve = 2f;
        public float focusDepth01 = 0.1f;
        public float focusRange = 0f;
        public int spreadPasses = 2;
        public float maxSpread = 1.75f;
        public float nearExtrude = 1.15f;
        public bool showFocus = false;
        public int spriteLayers = 1; // bit 1 far layer, bit 2 near layer
        public float aspect = 1.25f;
        public float texelUnit = 0.001953125f;
        public bool sprites = false; // cleared for good once the sprite shader is found unsupported
        public bool spritesSupported = true;
        public float spriteSize = 2.4f;
        public float spriteGain = 0.15f;
        public float spriteContrastCut = 0.1f;
        public float spriteLumaCut = 0.55f;
        public int spriteDownsample = 1;

        public const string CurveParameters = "_CurveParams";
        public const string NearExtrude = "_NearExtrude";
        public const string TexelSize = "_InvRenderTargetSize";
        public const string PointCuts = "_PointCuts";
        public const string DefocusedTexture = "_Defocused";
        public const string HalfTexture = "_HalfRes";
        public const string NearBlurredTexture = "_NearBlurred";
        public const string Offsets = "_Offsets";
        public const string LowTexture = "_LowRes";
        public const string NearSourceTexture = "_NearSource";
        public const string PointsTexture = "_Points";
        public const string ShapeTexture = "_Shape";
        public const string SpriteScale = "_SpriteScale";
        public const string SpriteGain = "_SpriteGain";

        const int kCompositePass = 0;
        const int kNearCompositeShownPass = 1;
        const int kCompositeShownPass = 2;
        const int kMarkPass = 3;
        const int kNearCompositePass = 4;
        const int kNearMarkPass = 5;
        const int kSpriteMergePass = 8;
        const int kPointPass = 11;
        const int kSpreadCombinePass = 3;
        const float kTexelUnit = 0.001953125f; // 1 / 512
        const float kSmallestNormal = 1.17549435e-38f;
        const int kFarSprites = 1;
        const int kNearSprites = 2;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            spreadMaterial = PrepareMaterial(spreadShader, spreadMaterial);
            focusMaterial = PrepareMaterial(focusShader, focusMaterial);
            spritesSupported = spriteShader && spriteShader.isSupported;
            if (sprites && spritesSupported && spriteShader)
                spriteMaterial = PrepareMaterial(spriteShader, spriteMaterial);
            return ReportSupport();
        }

        public override void OnEnable() { camera.depthTextureMode |= DepthTextureMode.Depth; }

        public virtual void OnDisable() { QuadMeshCache.ReleaseMeshes(); }

        // The materials live as long as the effect, kept over disabling: they go with it.
        public virtual void OnDestroy()
        {
            if (spreadMaterial)
                DestroyImmediate(spreadMaterial);
            if (focusMaterial)
                DestroyImmediate(focusMaterial);
            if (spriteMaterial)
                DestroyImmediate(spriteMaterial);
        }

        public virtual float FocusDepth01(float distance)
        {
            Camera eye = camera;
            Vector3 p = (distance - eye.nearClipPlane) * eye.transform.forward + eye.transform.position;
            return eye.WorldToViewportPoint(p).z / (eye.farClipPlane - eye.nearClipPlane);
        }

        public virtual int ResolutionDivider()
        {
            return resolutionLevel == 3 || resolutionLevel == 4 ? 2 : 1;
        }

        public virtual int LowResolutionDivider(int divider)
        {
            return resolutionLevel == 2 || resolutionLevel == 4 ? divider * 2 : divider;
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            if (!(falloff >= 0.1f))
                falloff = 0.1f;
            sprites = sprites && spritesSupported;
            float boost = sprites ? SpriteSpreadBoost : 1f;
            Camera eye = camera;
            bool near = qualityLevel > 1;
            float range01 = focusRange / (eye.farClipPlane - eye.nearClipPlane);
            if (simpleSetup)
            {
                focusDepth01 = focusTarget ? eye.WorldToViewportPoint(focusTarget.position).z / eye.farClipPlane
                                           : FocusDepth01(focusDistance);
                nearCurve = focusDepth01 * falloff;
                farCurve = nearCurve;
            }
            else
            {
                focusDepth01 = focusTarget ? eye.WorldToViewportPoint(focusTarget.position).z / eye.farClipPlane
                                           : FocusDepth01(detailedFocusDistance);
                nearCurve = detailedNearCurve;
                farCurve = detailedFarCurve;
            }
            // The simple setup's distance decides the near layer in both setups.
            near = near && focusDistance > eye.nearClipPlane + kSmallestNormal;
            aspect = (1f * source.width) / (1f * source.height);
            texelUnit = kTexelUnit;

            focusMaterial.SetFloat(NearExtrude, nearExtrude);
            float x = simpleSetup ? 1f / nearCurve : nearCurve;
            float y = simpleSetup ? 1f / farCurve : farCurve;
            focusMaterial.SetVector(CurveParameters, new Vector4(x, y, range01 * 0.5f, focusDepth01));
            focusMaterial.SetVector(TexelSize, new Vector4(1f / (1f * source.width), 1f / (1f * source.height), 0f, 0f));

            int d = ResolutionDivider();
            int l = LowResolutionDivider(d);
            AcquireTargets(near, source, d, l);
            MarkInPlace(source, kMarkPass);
            Downsample(source, halfWork);
            SpreadBlur(halfWork, halfWork, 1, 4, maxSpread);

            bool farSprites = sprites && (spriteLayers & kFarSprites) != 0;
            if (farSprites)
            {
                focusMaterial.SetVector(PointCuts, new Vector4(spriteContrastCut, spriteLumaCut, 0.95f, 0f));
                Graphics.Blit(halfWork, spritePoints, focusMaterial, kPointPass);
                Graphics.Blit(halfWork, quarterWork);
                SpreadBlur(quarterWork, quarterWork, spreadPasses, 0, maxSpread * boost);
            }
            else
            {
                Downsample(halfWork, quarterWork);
                SpreadBlur(quarterWork, quarterWork, spreadPasses, 0, maxSpread);
            }
            spreadMaterial.SetTexture(LowTexture, quarterWork);
            spreadMaterial.SetTexture(HalfTexture, halfWork);
            Graphics.Blit(null, defocused, spreadMaterial, kSpreadCombinePass);
            if (farSprites)
                DrawSprites(spritePoints, spriteCanvas, defocused);

            focusMaterial.SetTexture(DefocusedTexture, defocused);
            focusMaterial.SetTexture(HalfTexture, halfWork);
            Graphics.Blit(source, near ? nearLayer : destination, focusMaterial,
                          showFocus ? kCompositeShownPass : kCompositePass);
            if (near)
                NearLayer(source, destination);
            ReleaseTargets();
        }

        void NearLayer(RenderTexture source, RenderTexture destination)
        {
            Graphics.Blit(nearLayer, source, focusMaterial, kNearMarkPass);
            Downsample(source, halfWork);
            NearSpreadBlur(halfWork, halfWork, 1, 2, maxSpread);
            bool nearSprites = sprites && (spriteLayers & kNearSprites) != 0;
            if (nearSprites)
            {
                focusMaterial.SetVector(PointCuts, new Vector4(spriteContrastCut * 0.5f, spriteLumaCut, 0f, 0f));
                Graphics.Blit(halfWork, spritePoints, focusMaterial, kPointPass);
                Graphics.Blit(halfWork, quarterWork);
                NearSpreadBlur(quarterWork, quarterWork, spreadPasses, 1, maxSpread * SpriteSpreadBoost);
            }
            else
                NearSpreadBlur(halfWork, quarterWork, spreadPasses, 1, maxSpread);
            Graphics.Blit(quarterWork, defocused);
            focusMaterial.SetTexture(NearBlurredTexture, defocused);
            Graphics.Blit(source, destination, focusMaterial, showFocus ? kNearCompositeShownPass : kNearCompositePass);
            if (nearSprites)
                DrawSprites(spritePoints, spriteCanvas, destination);
        }

        // The mark is drawn into a temporary and copied back: drawing a texture onto itself while sampling
        // it leaves its pixels undefined on some drivers.
        void MarkInPlace(RenderTexture source, int pass)
        {
            RenderTexture marked = RenderTexture.GetTemporary(source.width, source.height, 0, source.format);
            Graphics.Blit(source, marked, focusMaterial, pass);
            Graphics.Blit(marked, source);
            RenderTexture.ReleaseTemporary(marked);
        }

        public virtual void AcquireTargets(bool near, RenderTexture source, int d, int l)
        {
            int w = source.width;
            int h = source.height;
            nearLayer = null;
            if (near)
                nearLayer = RenderTexture.GetTemporary(w, h, 0);
            halfWork = RenderTexture.GetTemporary(w / d, h / d, 0);
            defocused = RenderTexture.GetTemporary(w / d, h / d, 0);
            quarterWork = RenderTexture.GetTemporary(w / l, h / l, 0);
            spriteCanvas = null;
            spritePoints = null;
            if (sprites)
            {
                int divider = l * spriteDownsample;
                spriteCanvas = RenderTexture.GetTemporary(w / divider, h / divider, 0, RenderTextureFormat.ARGBHalf);
                spritePoints = RenderTexture.GetTemporary(w / divider, h / divider, 0, RenderTextureFormat.ARGBHalf);
                spriteCanvas.filterMode = FilterMode.Bilinear;
                spritePoints.filterMode = FilterMode.Bilinear;
                RenderTexture.active = spritePoints;
                GL.Clear(false, true, new Color(0f, 0f, 0f, 0f));
            }
            source.filterMode = FilterMode.Bilinear;
            defocused.filterMode = FilterMode.Bilinear;
            halfWork.filterMode = FilterMode.Bilinear;
            quarterWork.filterMode = FilterMode.Bilinear;
            if (nearLayer)
                nearLayer.filterMode = FilterMode.Bilinear;
        }

        public virtual void ReleaseTargets()
        {
            if (nearLayer)
                RenderTexture.ReleaseTemporary(nearLayer);
            if (defocused)
                RenderTexture.ReleaseTemporary(defocused);
            if (halfWork)
                RenderTexture.ReleaseTemporary(halfWork);
            if (quarterWork)
                RenderTexture.ReleaseTemporary(quarterWork);
            if (spriteCanvas)
                RenderTexture.ReleaseTemporary(spriteCanvas);
            if (spritePoints)
                RenderTexture.ReleaseTemporary(spritePoints);
        }

        public virtual void Downsample(RenderTexture from, RenderTexture to)
        {
            focusMaterial.SetVector(TexelSize, new Vector4(1f / (1f * to.width), 1f / (1f * to.height), 0f, 0f));
            Graphics.Blit(from, to, focusMaterial, DownsamplePass);
        }

        // Vertical then horizontal; more iterations add the four-direction blur and another pair.
        public virtual void SpreadBlur(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
        {
            var vertical = new Vector4(0f, spread * texelUnit, 0f, 0f);
            var horizontal = new Vector4(spread / aspect * texelUnit, 0f, 0f, 0f);
            RenderTexture scratch = RenderTexture.GetTemporary(to.width, to.height);
            if (iterations > 1)
            {
                FourWaySpreadBlur(from, to, pass, spread, scratch);
                if (iterations > 2)
                {
                    spreadMaterial.SetVector(Offsets, vertical);
                    Graphics.Blit(to, scratch, spreadMaterial, pass);
                    spreadMaterial.SetVector(Offsets, horizontal);
                    Graphics.Blit(scratch, to, spreadMaterial, pass);
                }
            }
            else
            {
                spreadMaterial.SetVector(Offsets, vertical);
                Graphics.Blit(from, scratch, spreadMaterial, pass);
                spreadMaterial.SetVector(Offsets, horizontal);
                Graphics.Blit(scratch, to, spreadMaterial, pass);
            }
            RenderTexture.ReleaseTemporary(scratch);
        }

        public virtual void NearSpreadBlur(RenderTexture from, RenderTexture to, int iterations, int pass, float spread)
        {
            spreadMaterial.SetTexture(NearSourceTexture, from);
            SpreadBlur(from, to, iterations, pass, spread);
        }

        public virtual void FourWaySpreadBlur(RenderTexture from, RenderTexture to, int pass, float spread,
                                              RenderTexture scratch)
        {
            float s = spread * texelUnit;
            float a = spread / aspect * texelUnit;
            spreadMaterial.SetVector(Offsets, new Vector4(0f, s, 0f, 0f));
            Graphics.Blit(from, scratch, spreadMaterial, pass);
            spreadMaterial.SetVector(Offsets, new Vector4(a, 0f, 0f, 0f));
            Graphics.Blit(scratch, to, spreadMaterial, pass);
            spreadMaterial.SetVector(Offsets, new Vector4(a, s, 0f, 0f));
            Graphics.Blit(to, scratch, spreadMaterial, pass);
            spreadMaterial.SetVector(Offsets, new Vector4(a, -s, 0f, 0f));
            Graphics.Blit(scratch, to, spreadMaterial, pass);
        }

        public virtual void DrawSprites(RenderTexture points, RenderTexture canvas, RenderTexture target)
        {
            if (!spriteMaterial)
                return;
            Mesh[] meshes = QuadMeshCache.GetMeshes(canvas.width, canvas.height);
            RenderTexture.active = canvas;
            GL.Clear(false, true, new Color(0f, 0f, 0f, 0f));
            GL.PushMatrix();
            GL.LoadIdentity();
            points.filterMode = FilterMode.Point;
            float ar = (points.width * 1f) / (points.height * 1f);
            float sc = 2f / (1f * points.width) + spriteSize * maxSpread * SpriteSpreadBoost * texelUnit;
            spriteMaterial.SetTexture(PointsTexture, points);
            spriteMaterial.SetTexture(ShapeTexture, spriteTexture);
            spriteMaterial.SetVector(SpriteScale, new Vector4(sc, sc * ar, 0.5f, 0.5f * ar));
            spriteMaterial.SetFloat(SpriteGain, spriteGain);
            spriteMaterial.SetPass(0);
            foreach (Mesh mesh in meshes)
            {
                if (mesh)
                    Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            }
            GL.PopMatrix();
            Graphics.Blit(canvas, target, focusMaterial, kSpriteMergePass);
            points.filterMode = FilterMode.Bilinear;
        }
    }
}
