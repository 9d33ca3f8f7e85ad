using NorvoEngine;

namespace TimelineAnimation
{
    // Timeline materials carry their colour in the main colour property, or else in the tint property.
    public static class CompMaterialUtil
    {
        public const string kMainColorProperty = "_Color";
        public const string kTintColorProperty = "_TintColor";

        public static void SetMaterialColor(Material material, Color color)
        {
            if (material.HasProperty(kMainColorProperty))
                material.SetColor(kMainColorProperty, color);
            else if (material.HasProperty(kTintColorProperty))
                material.SetColor(kTintColorProperty, color);
        }

        public static Color GetMaterialColor(Material material)
        {
            if (material.HasProperty(kMainColorProperty))
                return material.GetColor(kMainColorProperty);
            if (material.HasProperty(kTintColorProperty))
                return material.GetColor(kTintColorProperty);
            return Color.white;
        }
    }
}
