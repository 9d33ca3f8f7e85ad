namespace ImageEffects
{
    // Shader property names the simple effects write; the shaders under Shaders/ read the same names.
    static class EffectProperties
    {
        public const string ExtraTexture = "_ExtraTex";
        public const string Amount = "_Amount";
        public const string Rotation = "_Rotation";
        public const string CenterRadius = "_CenterRadius";
        public const string Angle = "_Angle";
    }
}
