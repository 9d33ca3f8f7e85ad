using NorvoEngine;

namespace ImageEffects
{
    // Base of the checked effects: asks the device what it can do, makes materials on demand and switches
    // the effect off when something it needs is missing. Every virtual is reached through the virtual
    // table (declared in this order), so an effect's override is what the base's own code calls.
    public class CheckedEffectBase : MonoBehaviour
    {
        // Render-texture formats the checks ask about.
        const int kDepthFormat = 1;
        const int kHalfFloatFormat = 2;
        // Shader level from which a device may offer compute shaders.
        const int kComputeShaderLevel = 50;

        protected bool hdrTexturesSupported = true;
        protected bool computeCapable = false;
        protected bool effectSupported = true;

        public virtual void ScriptBody() { }

        public virtual void DrawEdgeFrame(RenderTexture destination, Material material)
        {
            EdgeFrame.Draw(destination, material);
        }

        public virtual void DisableAsUnsupported()
        {
            enabled = false;
            effectSupported = false;
        }

        public virtual bool RejectShader(Shader shader)
        {
            Debug.Log("The shader " + shader.ToString() + " on effect " + ToString() + " is not supported on this device.");
            if (!shader.isSupported)
                DisableAsUnsupported();
            return false;
        }

        public virtual void WarnAutoDisabled()
        {
            Debug.LogWarning("The image effect " + ToString() + " has been disabled as it is not supported on this device.");
        }

        public virtual bool IsComputeCapable() { return computeCapable; }

        public virtual bool VerifySupport(bool needDepth, bool needHdr)
        {
            if (!VerifySupport(needDepth))
                return false;
            if (needHdr && !hdrTexturesSupported)
            {
                DisableAsUnsupported();
                return false;
            }
            return true;
        }

        public virtual bool VerifySupport(bool needDepth)
        {
            effectSupported = true;
            hdrTexturesSupported = SystemInfo.SupportsRenderTextureFormat(kHalfFloatFormat);
            // Devices below the compute level are never asked: some answer wrongly.
            computeCapable = SystemInfo.graphicsShaderLevel >= kComputeShaderLevel && SystemInfo.supportsComputeShaders;
            if (!SystemInfo.supportsImageEffects || !SystemInfo.supportsRenderTextures)
            {
                DisableAsUnsupported();
                return false;
            }
            if (needDepth && !SystemInfo.SupportsRenderTextureFormat(kDepthFormat))
            {
                DisableAsUnsupported();
                return false;
            }
            if (needDepth)
                camera.depthTextureMode |= DepthTextureMode.Depth;
            return true;
        }

        public virtual void Start() { VerifyResources(); }

        public virtual bool VerifyResources()
        {
            Debug.LogWarning("VerifyResources of " + ToString() + " is not overridden: the effect checks nothing.");
            return effectSupported;
        }

        public virtual bool VerifySupport() { return VerifySupport(false); }

        public virtual void OnEnable() { effectSupported = true; }

        // The quiet form: a missing or unsupported shader gives null without switching the effect off.
        public virtual Material MakeMaterial(Shader shader, Material existing)
        {
            if (!shader)
            {
                Debug.Log(kMissingShader + ToString());
                return null;
            }
            if (existing && existing.shader == shader && shader.isSupported)
                return existing;
            if (!shader.isSupported)
                return null;
            return NewMaterial(shader);
        }

        public virtual Material PrepareMaterial(Shader shader, Material existing)
        {
            if (!shader)
            {
                Debug.Log(kMissingShader + ToString());
                enabled = false;
                return null;
            }
            if (shader.isSupported && existing && existing.shader == shader)
                return existing;
            if (!shader.isSupported)
            {
                DisableAsUnsupported();
                Debug.Log("The shader " + shader.ToString() + " on effect " + ToString() + " is not supported on this device.");
                return null;
            }
            return NewMaterial(shader);
        }

        const string kMissingShader = "Missing shader in ";

        // The end of every effect's resource check: the warning when a check switched the effect off.
        protected bool ReportSupport()
        {
            if (!effectSupported)
                WarnAutoDisabled();
            return effectSupported;
        }

        // The start of every effect's frame: when its resources fail, the frame is copied unchanged and
        // this answers true.
        protected bool CopiedUnchanged(RenderTexture source, RenderTexture destination)
        {
            if (VerifyResources())
                return false;
            Graphics.Blit(source, destination);
            return true;
        }

        static Material NewMaterial(Shader shader)
        {
            var material = new Material(shader);
            material.hideFlags = HideFlags.DontSave;
            return material ? material : null;
        }
    }
}
