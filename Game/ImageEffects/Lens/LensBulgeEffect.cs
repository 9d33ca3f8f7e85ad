using NorvoEngine;

namespace ImageEffects
{
    // Bends the image as a wide-angle lens would, the horizontal strength corrected for the aspect ratio.
    public class LensBulgeEffect : CheckedEffectBase
    {
        public Shader bulgeShader;
        Material bulgeMaterial = null;
        public float bulgeStrengthX = 0.05f;
        public float bulgeStrengthY = 0.05f;

        public const string Strength = "_Intensity";
        // 80 of 512: the strengths are given for a lens of that reach.
        const float kReach = 0.15625f;

        public override void ScriptBody() { }

        public override bool VerifyResources()
        {
            VerifySupport(false);
            bulgeMaterial = PrepareMaterial(bulgeShader, bulgeMaterial);
            return ReportSupport();
        }

        public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            if (CopiedUnchanged(source, destination))
                return;
            float ratio = (source.width * 1f) / (source.height * 1f);
            bulgeMaterial.SetVector(Strength, new Vector4(bulgeStrengthX * ratio * kReach, bulgeStrengthY * kReach,
                                                          bulgeStrengthX * ratio * kReach, bulgeStrengthY * kReach));
            Graphics.Blit(source, destination, bulgeMaterial);
        }
    }
}
