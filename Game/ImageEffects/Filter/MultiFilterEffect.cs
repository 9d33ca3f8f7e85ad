using NorvoEngine;

namespace ImageEffects
{
    // Seven full-screen filters, one shader each; the selected one redraws the image. A filter whose
    // shader is missing or unsupported copies the image; the fifth decides whether the effect runs at all.
    public class MultiFilterEffect : CheckedEffectBase
    {
        public Shader shaderMode5;
        Material materialMode5 = null;
        public Shader shaderMode6;
        Material materialMode6 = null;
        public Shader shaderMode4;
        Material materialMode4 = null;
        public Shader shaderMode2;
        Material materialMode2 = null;
        public Shader shaderMode3;
        Material materialMode3 = null;
        public Shader shaderMode0;
        Material materialMode0 = null;
        public Shader shaderMode1;
        Material materialMode1 = null;
        public int selectedFilter = 1; // 0..6
        public bool modeFourAltPass = false;
        public float modeFourParamA = 0.2f;
        public float modeFourParamB = 18f;
        public float modeOneParamA = 0.05f;
        public float modeOneParamB = 0.2f;
        public float modeOneParamC = 4f;
        public bool modeSixAltPass = false;

        public const string ModeOneParamA = "_ModeOneA";
        public const string ModeOneParamB = "_ModeOneB";
        public const string ModeOneParamC = "_ModeOneC";
        public const string ModeFourParamA = "_ModeFourA";
        public const string ModeFourParamB = "_ModeFourB";
        // The anisotropy the second filter samples its image with.
        const int kModeTwoAnisotropy = 4;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            materialMode2 = MakeMaterial(shaderMode2, materialMode2);
            materialMode3 = MakeMaterial(shaderMode3, materialMode3);
            materialMode0 = MakeMaterial(shaderMode0, materialMode0);
            materialMode1 = MakeMaterial(shaderMode1, materialMode1);
            materialMode4 = MakeMaterial(shaderMode4, materialMode4);
            materialMode5 = MakeMaterial(shaderMode5, materialMode5);
            materialMode6 = MakeMaterial(shaderMode6, materialMode6);
            // The fifth filter's shader stands for them all; without one the effect cannot run either.
            if (!shaderMode5 || !shaderMode5.isSupported)
            {
                DisableAsUnsupported();
                WarnAutoDisabled();
            }
            return effectSupported;
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            Material material = CurrentMaterial();
            if (material == null)
            {
                Graphics.Blit(source, destination);
                return;
            }
            switch (selectedFilter)
            {
            case 1:
                material.SetFloat(ModeOneParamA, modeOneParamA);
                material.SetFloat(ModeOneParamB, modeOneParamB);
                material.SetFloat(ModeOneParamC, modeOneParamC);
                Graphics.Blit(source, destination, material);
                break;
            case 2:
                source.anisoLevel = kModeTwoAnisotropy;
                Graphics.Blit(source, destination, material);
                source.anisoLevel = 0;
                break;
            case 4:
                source.anisoLevel = 0;
                material.SetFloat(ModeFourParamA, modeFourParamA);
                material.SetFloat(ModeFourParamB, modeFourParamB);
                Graphics.Blit(source, destination, material, modeFourAltPass ? 1 : 0);
                break;
            case 6:
                source.anisoLevel = 0;
                RenderTexture t = RenderTexture.GetTemporary(source.width, source.height);
                Graphics.Blit(source, t, material, 0);
                Graphics.Blit(t, destination, material, modeSixAltPass ? 2 : 1);
                RenderTexture.ReleaseTemporary(t);
                break;
            default:
                Graphics.Blit(source, destination, material);
                break;
            }
        }

        public virtual Material CurrentMaterial()
        {
            switch (selectedFilter)
            {
            case 0: return materialMode0;
            case 1: return materialMode1;
            case 2: return materialMode2;
            case 3: return materialMode3;
            case 4: return materialMode4;
            case 5: return materialMode5;
            case 6: return materialMode6;
            default: return null;
            }
        }
    }
}
