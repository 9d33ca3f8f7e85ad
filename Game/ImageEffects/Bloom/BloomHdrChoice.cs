using NorvoEngine;

namespace ImageEffects
{
    // Whether a bloom frame runs in high dynamic range, and the composite pass and target format that go
    // with the answer. The effect's camera is asked only for a half-float source.
    struct BloomHdrChoice
    {
        public bool useHdr;
        public int finalPass;
        public RenderTextureFormat format;

        const int kHdrCompositePass = 1;

        // hdrMode: 0 follows the source and the camera, 1 on, anything else off.
        public static BloomHdrChoice Make(int hdrMode, int blendMode, RenderTexture source, Component effect,
                                          bool hdrTexturesSupported)
        {
            bool hdr;
            if (hdrMode == 0)
                hdr = (int)source.format == BloomProperties.HalfFloatFormat && effect.camera.hdr;
            else
                hdr = hdrMode == 1;
            var choice = new BloomHdrChoice();
            choice.useHdr = hdr && hdrTexturesSupported;
            choice.finalPass = choice.useHdr ? kHdrCompositePass : blendMode;
            choice.format = (RenderTextureFormat)(choice.useHdr ? BloomProperties.HalfFloatFormat
                                                                : BloomProperties.DefaultFormat);
            return choice;
        }
    }
}
