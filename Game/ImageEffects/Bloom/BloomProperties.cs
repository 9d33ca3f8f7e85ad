namespace ImageEffects
{
    // Shader property names of the two blooms (the occlusion shares the strength name); the shaders
    // under Shaders/ read the same names.
    static class BloomProperties
    {
        public const string Offsets = "_Offsets";
        public const string Threshold = "_Threshold";
        public const string AlphaMask = "_AlphaMask";
        public const string Tint = "_TintColor";
        public const string Saturation = "_Saturation";
        public const string StretchWidth = "_StretchWidth";
        public const string Strength = "_Intensity";
        public const string ColorBuffer = "_ColorBuffer";
        public const string FadeAmount = "_FadeAmount";
        public static readonly string[] FlareTints = {"_TintA", "_TintB", "_TintC", "_TintD"};

        // Bloom steps are counted in texels of a 512-wide image, whatever the image's size.
        public const float BaseTexel = 1f / 512f;
        // The smallest normal single-precision value: anything at or below it counts as no flare.
        public const float SmallestNormal = 1.17549435e-38f;
        public const int HalfFloatFormat = 2;
        public const int DefaultFormat = 7;
    }
}
