namespace ImageEffects
{
    // Shader property names the two blur difference effects share; the shaders under Shaders/ read them.
    static class BlurDifferenceProperties
    {
        public const string Offsets = "_Offsets";
        public const string Amount = "_Intensity";
    }
}
