using NorvoEngine;

namespace ImageEffects
{
    // Blurs the finished image along motion. Modes 1 to 4 render a per-pixel velocity buffer from the depth
    // texture and the remembered view-projection, reduce it to tiles (largest velocity per tile, then per
    // neighbourhood) and reconstruct the blur from those; mode 0 blurs the whole image by one vector from
    // how the camera turned and moved. Objects on cleared layers are redrawn into the velocity buffer by a
    // hidden camera with a replacement shader.
    public class VelocityBlurEffect : CheckedEffectBase
    {
        public GameObject auxCameraObject = null;
        public Shader blurShader;
        public Shader computeBlurShader;
        public Shader layerClearShader;
        Material blurMaterial = null;
        Material computeBlurMaterial = null;
        public Texture2D noisePattern;
        public int blurMode = 2; // 0 camera only, 1 simple, 2 reconstruction, 3 compute, 4 alternate
        public bool previewOn = false;
        public Vector3 previewOffset = new Vector3(1f, 1f, 1f);
        public float moveScale = 0f;
        public float turnScale = 1f;
        public float velocityCap = 8f; // velocity-buffer pixels; kept in range by each frame
        public float velocityFloor = 0.1f;
        public float velocityGain = 0.375f;
        public float depthSoftness = 0.005f;
        public int velocityDivisor = 1; // the velocity buffer is the source divided by this, rounded up
        public int clearedLayers = 0;    // layer mask
        public float jitterAmount = 0.05f;
        public bool velocityDebugView = false;
        public float debugViewScale = 1f;
        Matrix4x4 viewProjection = Matrix4x4.zero;
        Matrix4x4 previousViewProjection = Matrix4x4.zero;
        int lastFrame = 0;
        bool activeLastFrame = false;
        // The remembered frame's axes and position (the right axis is kept for a whole record, though the
        // camera-only vector reads only the other three).
        protected Vector3 lastForward = new Vector3(0f, 0f, 1f);
        protected Vector3 lastRight = new Vector3(1f, 0f, 0f);
        protected Vector3 lastUp = new Vector3(0f, 1f, 0f);
        protected Vector3 lastPosition = new Vector3(0f, 0f, 0f);

        static int maxTileRadius = (int)10f;

        public const string InverseViewProjection = "_InvViewProj";
        public const string PreviousViewProjection = "_PrevViewProj";
        public const string ToPrevious = "_ToPrevViewProjCombined";
        public const string MaxVelocity = "_MaxVelocity";
        public const string MaxRadius = "_MaxRadiusOrKInPaper";
        public const string MinVelocity = "_MinVelocity";
        public const string VelocityScale = "_VelocityScale";
        public const string Jitter = "_Jitter";
        public const string NoiseTexture = "_NoiseTex";
        public const string VelocityTexture = "_VelTex";
        public const string NeighbourMaxTexture = "_NeighbourMaxTex";
        public const string TileMaxTexture = "_TileTexDebug";
        public const string BlurVector = "_BlurDirectionPacked";
        public const string DisplayScale = "_DisplayVelocityScale";
        public const string SoftDepth = "_SoftZDistance";

        const int kVelocityPass = 0;
        const int kDisplayPass = 1;
        const int kTileMaxPass = 2;
        const int kNeighbourMaxPass = 3;
        const int kReconstructPass = 4;
        const int kSimplePass = 5;
        const int kCameraOnlyPass = 6;
        const int kAlternatePass = 7;
        const int kComputeTileMaxPass = 0;
        const int kComputeNeighbourMaxPass = 1;
        const int kComputeReconstructPass = 2;
        const int kVelocityFormat = 13;
        const float kSmallestSoftDepth = 0.00025f;
        const float kSmallestNormal = 1.17549435e-38f;
        const string kAuxPrefix = "__VelocityBlurAux ";
        const string kAuxSuffix = " (hidden)";

        public override void ScriptBody() { }

        public override void Start()
        {
            VerifyResources();
            activeLastFrame = gameObject.activeInHierarchy;
            UpdateViewProjection();
            StoreFrame();
            activeLastFrame = false;
        }

        public override bool VerifyResources()
        {
            VerifySupport(true, true);
            blurMaterial = PrepareMaterial(blurShader, blurMaterial);
            if (computeCapable && blurMode == 3)
                computeBlurMaterial = PrepareMaterial(computeBlurShader, computeBlurMaterial);
            return ReportSupport();
        }

        public override void OnEnable() { camera.depthTextureMode |= DepthTextureMode.Depth; }

        public virtual int CeilDivide(int x, int d) { return (x + d - 1) / d; }

        public virtual void EaseLastPosition() { lastPosition = Vector3.Slerp(lastPosition, transform.position, 0.75f); }

        public virtual Camera AuxCamera()
        {
            Camera eye = camera;
            if (auxCameraObject == null)
            {
                string name = kAuxPrefix + eye.name + kAuxSuffix;
                GameObject found = GameObject.Find(name);
                auxCameraObject = found ? found : new GameObject(name, typeof(Camera));
            }
            auxCameraObject.hideFlags = HideFlags.DontSave;
            Transform t = auxCameraObject.transform;
            t.position = eye.transform.position;
            t.rotation = eye.transform.rotation;
            t.localScale = eye.transform.localScale;
            Camera aux = auxCameraObject.camera;
            aux.CopyFrom(eye);
            aux.enabled = false;
            aux.depthTextureMode = DepthTextureMode.None;
            aux.clearFlags = CameraClearFlags.Nothing;
            return aux;
        }

        public virtual void StoreFrame()
        {
            previousViewProjection = viewProjection;
            Transform t = transform;
            lastForward = t.forward;
            lastRight = t.right;
            lastUp = t.up;
            lastPosition = t.position;
        }

        void UpdateViewProjection()
        {
            Camera eye = camera;
            viewProjection = GL.GetGPUProjectionMatrix(eye.projectionMatrix, true) * eye.worldToCameraMatrix;
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            if (blurMode == 0)
                EaseLastPosition();
            var format = (RenderTextureFormat)(SystemInfo.SupportsRenderTextureFormat(kVelocityFormat)
                                                   ? kVelocityFormat
                                                   : (int)RenderTextureFormat.ARGBHalf);
            // A divisor below one would divide by zero or make no size: it counts as one.
            int divisor = Mathf.Max(1, velocityDivisor);
            RenderTexture velocity = RenderTexture.GetTemporary(CeilDivide(source.width, divisor),
                                                                CeilDivide(source.height, divisor), 0, format);
            velocityCap = Mathf.Max(2f, velocityCap);
            bool fallback = blurMode == 3 && computeBlurMaterial == null;
            if (blurMode == 2 || blurMode == 4 || fallback)
                velocityCap = Mathf.Min(velocityCap, (float)maxTileRadius);
            int tileWidth = CeilDivide(velocity.width, (int)velocityCap);
            int tileHeight = CeilDivide(velocity.height, (int)velocityCap);
            float maxVelocity = (float)(velocity.width / tileWidth);
            RenderTexture tileMax = RenderTexture.GetTemporary(tileWidth, tileHeight, 0, format);
            RenderTexture neighbourMax = RenderTexture.GetTemporary(tileWidth, tileHeight, 0, format);
            velocity.filterMode = FilterMode.Point;
            tileMax.filterMode = FilterMode.Point;
            neighbourMax.filterMode = FilterMode.Point;
            if (noisePattern)
                noisePattern.filterMode = FilterMode.Point;
            source.wrapMode = TextureWrapMode.Clamp;
            velocity.wrapMode = TextureWrapMode.Clamp;
            neighbourMax.wrapMode = TextureWrapMode.Clamp;
            tileMax.wrapMode = TextureWrapMode.Clamp;

            UpdateViewProjection();
            bool active = gameObject.activeInHierarchy;
            if (active && !activeLastFrame)
                StoreFrame();
            activeLastFrame = active;

            Matrix4x4 inverse = Matrix4x4.Inverse(viewProjection);
            blurMaterial.SetMatrix(InverseViewProjection, inverse);
            blurMaterial.SetMatrix(PreviousViewProjection, previousViewProjection);
            blurMaterial.SetMatrix(ToPrevious, previousViewProjection * inverse);
            blurMaterial.SetFloat(MaxVelocity, maxVelocity);
            blurMaterial.SetFloat(MaxRadius, maxVelocity);
            blurMaterial.SetFloat(MinVelocity, velocityFloor);
            blurMaterial.SetFloat(VelocityScale, velocityGain);
            blurMaterial.SetFloat(Jitter, jitterAmount);
            blurMaterial.SetTexture(NoiseTexture, noisePattern);
            blurMaterial.SetTexture(VelocityTexture, velocity);
            blurMaterial.SetTexture(NeighbourMaxTexture, neighbourMax);
            blurMaterial.SetTexture(TileMaxTexture, tileMax);

            if (previewOn)
            {
                Matrix4x4 offset = Matrix4x4.identity;
                offset.SetTRS(previewOffset * 0.3333f, Quaternion.identity, new Vector3(1f, 1f, 1f));
                Camera eye = camera;
                previousViewProjection = GL.GetGPUProjectionMatrix(eye.projectionMatrix, true) * offset
                                         * eye.worldToCameraMatrix;
                blurMaterial.SetMatrix(PreviousViewProjection, previousViewProjection);
                blurMaterial.SetMatrix(ToPrevious, previousViewProjection * inverse);
            }

            if (blurMode == 0)
                blurMaterial.SetVector(BlurVector, CameraBlurVector(source.width));
            else
            {
                Graphics.Blit(source, velocity, blurMaterial, kVelocityPass);
                RedrawClearedLayers(velocity);
            }

            if (!previewOn && Time.frameCount != lastFrame)
            {
                lastFrame = Time.frameCount;
                StoreFrame();
            }
            source.filterMode = FilterMode.Bilinear;

            float softDepth = Mathf.Max(kSmallestSoftDepth, depthSoftness);
            if (velocityDebugView)
            {
                blurMaterial.SetFloat(DisplayScale, debugViewScale);
                Graphics.Blit(velocity, destination, blurMaterial, kDisplayPass);
            }
            else if (blurMode == 3 && !fallback)
            {
                computeBlurMaterial.SetFloat(MinVelocity, velocityFloor);
                computeBlurMaterial.SetFloat(VelocityScale, velocityGain);
                computeBlurMaterial.SetFloat(Jitter, jitterAmount);
                computeBlurMaterial.SetTexture(NoiseTexture, noisePattern);
                computeBlurMaterial.SetTexture(VelocityTexture, velocity);
                computeBlurMaterial.SetTexture(NeighbourMaxTexture, neighbourMax);
                computeBlurMaterial.SetFloat(SoftDepth, softDepth);
                computeBlurMaterial.SetFloat(MaxRadius, maxVelocity);
                Graphics.Blit(velocity, tileMax, computeBlurMaterial, kComputeTileMaxPass);
                Graphics.Blit(tileMax, neighbourMax, computeBlurMaterial, kComputeNeighbourMaxPass);
                Graphics.Blit(source, destination, computeBlurMaterial, kComputeReconstructPass);
            }
            else if (blurMode == 2 || fallback)
                Reconstruct(source, destination, velocity, tileMax, neighbourMax, softDepth, kReconstructPass);
            else if (blurMode == 0)
                Graphics.Blit(source, destination, blurMaterial, kCameraOnlyPass);
            else if (blurMode == 4)
                Reconstruct(source, destination, velocity, tileMax, neighbourMax, softDepth, kAlternatePass);
            else
                Graphics.Blit(source, destination, blurMaterial, kSimplePass);

            RenderTexture.ReleaseTemporary(velocity);
            RenderTexture.ReleaseTemporary(tileMax);
            RenderTexture.ReleaseTemporary(neighbourMax);
        }

        void Reconstruct(RenderTexture source, RenderTexture destination, RenderTexture velocity, RenderTexture tileMax,
                         RenderTexture neighbourMax, float softDepth, int pass)
        {
            blurMaterial.SetFloat(SoftDepth, softDepth);
            Graphics.Blit(velocity, tileMax, blurMaterial, kTileMaxPass);
            Graphics.Blit(tileMax, neighbourMax, blurMaterial, kNeighbourMaxPass);
            Graphics.Blit(source, destination, blurMaterial, pass);
        }

        // One vector for the whole image from the turn since the remembered frame (x about the up axis, y
        // and z split by how far the camera looks up) and, with a move scale, the move along its axes (w).
        Vector4 CameraBlurVector(int sourceWidth)
        {
            Transform t = transform;
            float width = (float)sourceWidth;
            float fov = camera.fieldOfView;
            var blur = new Vector4(0f, 0f, 0f, 0f);
            float lookUpDown = Vector3.Dot(t.up, new Vector3(0f, 1f, 0f));
            Vector3 distance = lastPosition - t.position;
            float distMag = distance.magnitude;
            float turn = Vector3.Angle(t.forward, lastForward) / fov * (width * 0.75f);
            blur.x = turnScale * (Vector3.Angle(t.up, lastUp) / fov) * (width * 0.75f);
            blur.y = turnScale * lookUpDown * turn;
            blur.z = turnScale * (1f - lookUpDown) * turn;
            if (distMag > kSmallestNormal && moveScale > kSmallestNormal)
            {
                blur.w = moveScale * Vector3.Dot(t.forward, distance) * (width * 0.5f);
                blur.x += moveScale * Vector3.Dot(t.up, distance) * (width * 0.5f);
                blur.y += moveScale * Vector3.Dot(t.right, distance) * (width * 0.5f);
            }
            if (previewOn)
                return new Vector4(previewOffset.y, previewOffset.x, 0f, previewOffset.z) * 0.5f * fov;
            return blur;
        }

        // The hidden camera draws the cleared layers into the velocity buffer with the replacement shader.
        void RedrawClearedLayers(RenderTexture velocity)
        {
            Camera aux = null;
            if (clearedLayers != 0)
                aux = AuxCamera();
            if (!aux || clearedLayers == 0 || !layerClearShader || !layerClearShader.isSupported)
                return;
            aux.targetTexture = velocity;
            aux.cullingMask = clearedLayers;
            aux.RenderWithShader(layerClearShader, "");
        }

        public virtual void OnDisable()
        {
            if (blurMaterial != null)
                DestroyImmediate(blurMaterial);
            blurMaterial = null;
            if (computeBlurMaterial != null)
                DestroyImmediate(computeBlurMaterial);
            computeBlurMaterial = null;
            if (auxCameraObject != null)
                DestroyImmediate(auxCameraObject);
            auxCameraObject = null;
        }
    }
}
