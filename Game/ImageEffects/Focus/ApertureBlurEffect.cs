using NorvoEngine;

namespace ImageEffects
{
    // Depth of field by disc sampling: the focus mark is written into the image, a half-size copy (or the
    // whole image) is blurred by a disc and composited by the mark. On compute-capable devices blur mode 1
    // also appends bright points into a device buffer and draws them indirectly as sprites; their count
    // never comes back to the CPU.
    public class ApertureBlurEffect : CheckedEffectBase
    {
        public Transform focusTarget;
        public Shader focusShader;
        Material focusMaterial = null;
        public Shader pointShader;
        Material pointMaterial = null;
        public Texture pointTexture;
        // Owned by the effect from CreateBuffers to ReleaseBuffers.
        ComputeBuffer argsBuffer = null;
        ComputeBuffer pointBuffer = null;
        public bool showFocus = false;
        public float focusDistance = 10f;
        public float focusRange = 0.05f; // kept within 0..2
        public float lensOpening = 11.5f; // at least 0; sent divided by 10
        public float blurLimit = 2f;      // at least 0.1
        public bool fullResolution = false;
        public int blurMode = 0; // 1 the point path, where the device can
        public int sampleLevel = 2;
        public bool blurNearField = false;
        public float nearSpread = 1f;
        public float pointGain = 0.5f; // sent within 0.005..4
        public float pointCutoff = 0.0875f;
        public float pointSpawnFactor = 1.2f;
        public float pointSize = 2.5f;
        public float focusDepth01 = 10f;
        public float workingBlur = 1f;

        public const string CurveParameters = FocusBlurEffect.CurveParameters;
        public const string Offsets = FocusBlurEffect.Offsets;
        public const string NearBlurredTexture = FocusBlurEffect.NearBlurredTexture;
        public const string LowBlurredTexture = "_LowRez";
        public const string LowSourceTexture = "_LowSource";
        public const string Cutoff = "_PointCutoff";
        public const string PointParameters = "_PointParams";
        public const string NearTexture = "_NearTex";
        public const string PointBufferProperty = "pointBuffer";
        public const string ShapeTexture = FocusBlurEffect.ShapeTexture;
        public const string TexelScale = "_TexelScale";

        const int kArgsCount = 1;
        const int kArgsStride = 16;
        const int kPointCount = 90000;
        const int kPointStride = 28; // written and read by the point shader only
        const int kMarkPass = 0;
        const int kSpreadPass = 2;
        const int kNearMergePass = 3;
        const int kNearPass = 4;
        const int kWidenPass = 5;
        const int kHalvePass = 6;
        const int kCompositePointsPass = 9;
        const int kDiscPass = 11;
        const int kDiscCompositePass = 12;
        const int kNearMarkPass = 13;
        const int kExtractSourcePass = 15;
        const int kShowFocusPass = 16;
        const int kFineDiscPass = 17;
        const int kFineDiscCompositePass = 18;
        const int kPointBlurPass = 19;
        const int kFullPointsCopyPass = 20;
        const int kFullWidenPass = 21;
        const int kPointExtractPass = 0;
        const int kPointDrawHalfPass = 1;
        const int kPointDrawFullPass = 2;
        const int kPointTarget = 1;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(true);
            focusMaterial = PrepareMaterial(focusShader, focusMaterial);
            if (computeCapable && blurMode == 1)
            {
                pointMaterial = PrepareMaterial(pointShader, pointMaterial);
                CreateBuffers();
            }
            return ReportSupport();
        }

        public override void OnEnable() { camera.depthTextureMode |= DepthTextureMode.Depth; }

        public virtual void OnDisable()
        {
            ReleaseBuffers();
            if (focusMaterial)
                DestroyImmediate(focusMaterial);
            focusMaterial = null;
            if (pointMaterial)
                DestroyImmediate(pointMaterial);
            pointMaterial = null;
        }

        public virtual void ReleaseBuffers()
        {
            if (argsBuffer != null)
                argsBuffer.Release();
            argsBuffer = null;
            if (pointBuffer != null)
                pointBuffer.Release();
            pointBuffer = null;
        }

        public virtual void CreateBuffers()
        {
            if (argsBuffer == null)
            {
                argsBuffer = new ComputeBuffer(kArgsCount, kArgsStride, ComputeBufferType.DrawIndirect);
                argsBuffer.SetData(new int[] { 0, 1, 0, 0 });
            }
            if (pointBuffer == null)
                pointBuffer = new ComputeBuffer(kPointCount, kPointStride, ComputeBufferType.Append);
        }

        public virtual float FocusDepth01(float distance)
        {
            Camera eye = camera;
            Vector3 p = (distance - eye.nearClipPlane) * eye.transform.forward + eye.transform.position;
            return eye.WorldToViewportPoint(p).z / (eye.farClipPlane - eye.nearClipPlane);
        }

        // The mark, with the near field spread into it when asked. Drawn into a temporary and copied back:
        // drawing a texture onto itself while sampling it leaves its pixels undefined on some drivers.
        void MarkFocus(RenderTexture source, bool spreadNear)
        {
            focusMaterial.SetTexture(NearBlurredTexture, null);
            if (!blurNearField || !spreadNear)
            {
                MarkInPlace(source, kMarkPass);
                return;
            }
            int w = source.width / 2;
            int h = source.height / 2;
            RenderTexture t1 = Temporary(w, h, source);
            Graphics.Blit(source, t1, focusMaterial, kNearPass);
            float s = workingBlur * nearSpread;
            focusMaterial.SetVector(Offsets, new Vector4(0f, s, 0f, s));
            RenderTexture t2 = Temporary(w, h, source);
            Graphics.Blit(t1, t2, focusMaterial, kSpreadPass);
            RenderTexture.ReleaseTemporary(t1);
            focusMaterial.SetVector(Offsets, new Vector4(s, 0f, 0f, s));
            t1 = Temporary(w, h, source);
            Graphics.Blit(t2, t1, focusMaterial, kSpreadPass);
            RenderTexture.ReleaseTemporary(t2);
            focusMaterial.SetTexture(NearBlurredTexture, t1);
            source.MarkRestoreExpected();
            MarkInPlace(source, kNearMarkPass);
            RenderTexture.ReleaseTemporary(t1);
        }

        void MarkInPlace(RenderTexture source, int pass)
        {
            RenderTexture marked = Temporary(source.width, source.height, source);
            Graphics.Blit(source, marked, focusMaterial, pass);
            Graphics.Blit(marked, source);
            RenderTexture.ReleaseTemporary(marked);
        }

        static RenderTexture Temporary(int width, int height, RenderTexture like)
        {
            return RenderTexture.GetTemporary(width, height, 0, like.format);
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            if (!(lensOpening >= 0f))
                lensOpening = 0f;
            if (!(blurLimit >= 0.1f))
                blurLimit = 0.1f;
            focusRange = Mathf.Clamp(focusRange, 0f, 2f);
            workingBlur = Mathf.Max(blurLimit, 0f);
            Camera eye = camera;
            focusDepth01 = focusTarget ? eye.WorldToViewportPoint(focusTarget.position).z / eye.farClipPlane
                                       : FocusDepth01(focusDistance);
            focusMaterial.SetVector(CurveParameters, new Vector4(1f, focusRange, lensOpening / 10f, focusDepth01));
            RenderTexture lowA = null;
            RenderTexture lowB = null;
            if (showFocus)
            {
                MarkFocus(source, true);
                Graphics.Blit(source, destination, focusMaterial, kShowFocusPass);
            }
            else if (blurMode == 1 && pointMaterial)
            {
                if (fullResolution)
                    lowA = FullPoints(source, destination);
                else
                    HalfPoints(source, destination, out lowA, out lowB);
            }
            else
                Disc(source, destination, out lowA, out lowB);
            if (lowA)
                RenderTexture.ReleaseTemporary(lowA);
            if (lowB)
                RenderTexture.ReleaseTemporary(lowB);
        }

        void Disc(RenderTexture source, RenderTexture destination, out RenderTexture lowA, out RenderTexture lowB)
        {
            source.filterMode = FilterMode.Bilinear;
            if (fullResolution)
                workingBlur *= 2f;
            MarkFocus(source, true);
            int w = source.width >> 1;
            int h = source.height >> 1;
            lowA = Temporary(w, h, source);
            lowB = Temporary(w, h, source);
            int blurPass = sampleLevel == 2 || sampleLevel == 1 ? kFineDiscPass : kDiscPass;
            if (fullResolution)
            {
                focusMaterial.SetVector(Offsets, new Vector4(0f, workingBlur, 0.025f, workingBlur));
                Graphics.Blit(source, destination, focusMaterial, blurPass);
                return;
            }
            focusMaterial.SetVector(Offsets, new Vector4(0f, workingBlur, 0.1f, workingBlur));
            Graphics.Blit(source, lowA, focusMaterial, kHalvePass);
            Graphics.Blit(lowA, lowB, focusMaterial, blurPass);
            focusMaterial.SetTexture(LowBlurredTexture, lowB);
            focusMaterial.SetTexture(NearBlurredTexture, null);
            focusMaterial.SetVector(Offsets, Vector4.one * ((1f * source.width) / (1f * lowB.width)) * workingBlur);
            Graphics.Blit(source, destination, focusMaterial, sampleLevel == 2 ? kFineDiscCompositePass : kDiscCompositePass);
        }

        void SetPointParameters(RenderTexture lowSource, RenderTexture near)
        {
            pointMaterial.SetTexture(LowSourceTexture, lowSource);
            pointMaterial.SetFloat(Cutoff, pointCutoff);
            pointMaterial.SetVector(PointParameters, new Vector4(pointSpawnFactor, pointSize,
                                                                 Mathf.Clamp(pointGain, 0.005f, 4f), workingBlur));
            pointMaterial.SetTexture(NearTexture, near);
        }

        // The points appended by the extraction are counted on the device and drawn from that count.
        void DrawPoints(RenderTexture target, int pass)
        {
            Graphics.SetRenderTarget(target);
            ComputeBuffer.CopyCount(pointBuffer, argsBuffer, 0);
            pointMaterial.SetBuffer(PointBufferProperty, pointBuffer);
            pointMaterial.SetTexture(ShapeTexture, pointTexture);
            pointMaterial.SetVector(TexelScale,
                                    new Vector3(1f / (1f * target.width), 1f / (1f * target.height), workingBlur));
            pointMaterial.SetPass(pass);
            Graphics.DrawProceduralIndirect(MeshTopology.Points, argsBuffer, 0);
        }

        void Extract(RenderTexture source, RenderTexture into)
        {
            Graphics.SetRandomWriteTarget(kPointTarget, pointBuffer);
            Graphics.Blit(source, into, pointMaterial, kPointExtractPass);
            Graphics.ClearRandomWriteTargets();
        }

        // The bright pixels of the image and their surroundings, blurred 1.5 pixels down then across.
        void BrightSurroundings(RenderTexture image, RenderTexture sup1, RenderTexture sup2)
        {
            Graphics.Blit(image, sup1, focusMaterial, kExtractSourcePass);
            focusMaterial.SetVector(Offsets, new Vector4(0f, 1.5f, 0f, 1.5f));
            Graphics.Blit(sup1, sup2, focusMaterial, kPointBlurPass);
            focusMaterial.SetVector(Offsets, new Vector4(1.5f, 0f, 0f, 1.5f));
            Graphics.Blit(sup2, sup1, focusMaterial, kPointBlurPass);
        }

        // The near field spread n pixels down then across (through scratch), laid over the target.
        void SpreadNearInto(RenderTexture near, RenderTexture scratch, RenderTexture target, float n)
        {
            focusMaterial.SetVector(Offsets, new Vector4(0f, n, 0f, n));
            Graphics.Blit(near, scratch, focusMaterial, kSpreadPass);
            focusMaterial.SetVector(Offsets, new Vector4(n, 0f, 0f, n));
            Graphics.Blit(scratch, near, focusMaterial, kSpreadPass);
            Graphics.Blit(near, target, focusMaterial, kNearMergePass);
        }

        RenderTexture FullPoints(RenderTexture source, RenderTexture destination)
        {
            if (workingBlur < 0.1f)
                workingBlur = 0.1f;
            float n = workingBlur * nearSpread;
            int w = source.width;
            int h = source.height;
            RenderTexture lowA = Temporary(w, h, source);
            RenderTexture full2 = Temporary(w, h, source);
            MarkFocus(source, false);
            RenderTexture sup1 = Temporary(w >> 1, h >> 1, source);
            RenderTexture sup2 = Temporary(w >> 1, h >> 1, source);
            BrightSurroundings(source, sup1, sup2);
            if (blurNearField)
                Graphics.Blit(source, sup2, focusMaterial, kNearPass);
            SetPointParameters(sup1, blurNearField ? sup2 : null);
            Extract(source, lowA);
            if (blurNearField)
            {
                SpreadNearInto(sup2, sup1, lowA, n);
            }
            Graphics.Blit(lowA, full2, focusMaterial, kFullPointsCopyPass);
            focusMaterial.SetVector(Offsets, new Vector4(workingBlur, 0f, 0f, workingBlur));
            Graphics.Blit(lowA, source, focusMaterial, kWidenPass);
            focusMaterial.SetVector(Offsets, new Vector4(0f, workingBlur, 0f, workingBlur));
            Graphics.Blit(source, full2, focusMaterial, kFullWidenPass);
            DrawPoints(full2, kPointDrawFullPass);
            Graphics.Blit(full2, destination);
            RenderTexture.ReleaseTemporary(full2);
            RenderTexture.ReleaseTemporary(sup1);
            RenderTexture.ReleaseTemporary(sup2);
            return lowA;
        }

        void HalfPoints(RenderTexture source, RenderTexture destination, out RenderTexture lowA, out RenderTexture lowB)
        {
            int w = source.width;
            int h = source.height;
            lowA = Temporary(w >> 1, h >> 1, source);
            lowB = Temporary(w >> 1, h >> 1, source);
            float n = workingBlur * nearSpread;
            MarkFocus(source, false);
            source.filterMode = FilterMode.Bilinear;
            Graphics.Blit(source, lowA, focusMaterial, kHalvePass);
            RenderTexture sup1 = Temporary(lowA.width >> 1, lowA.height >> 1, lowA);
            RenderTexture sup2 = Temporary(lowA.width >> 1, lowA.height >> 1, lowA);
            BrightSurroundings(lowA, sup1, sup2);
            RenderTexture near = null;
            if (blurNearField)
            {
                near = Temporary(w >> 1, h >> 1, source);
                Graphics.Blit(source, near, focusMaterial, kNearPass);
            }
            SetPointParameters(sup1, near);
            Extract(lowA, lowB);
            RenderTexture.ReleaseTemporary(sup1);
            RenderTexture.ReleaseTemporary(sup2);
            if (blurNearField)
            {
                SpreadNearInto(near, lowA, lowB, n);
            }
            focusMaterial.SetVector(Offsets, new Vector4(workingBlur, 0f, 0f, workingBlur));
            Graphics.Blit(lowB, lowA, focusMaterial, kWidenPass);
            focusMaterial.SetVector(Offsets, new Vector4(0f, workingBlur, 0f, workingBlur));
            Graphics.Blit(lowA, lowB, focusMaterial, kWidenPass);
            DrawPoints(lowB, kPointDrawHalfPass);
            focusMaterial.SetTexture(LowBlurredTexture, lowB);
            focusMaterial.SetTexture(NearBlurredTexture, near);
            focusMaterial.SetVector(Offsets, ((1f * w) / (1f * lowB.width) * workingBlur) * Vector4.one);
            Graphics.Blit(source, destination, focusMaterial, kCompositePointsPass);
            if (near)
                RenderTexture.ReleaseTemporary(near);
        }
    }
}
