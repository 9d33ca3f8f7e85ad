namespace NorvoEngine
{
    // One vertex of laid-out UI text; the native generator writes the same 60-byte record.
    public struct UIVertex
    {
        public Vector3 position;
        public Vector3 normal;
        public Color32 color;
        public Vector2 uv0;
        public Vector2 uv1;
        public Vector4 tangent;

        static readonly Color32 s_DefaultColor = new Color32(255, 255, 255, 255);
        static readonly Vector4 s_DefaultTangent = new Vector4(1, 0, 0, -1);

        public static UIVertex simpleVert = new UIVertex
        {
            position = Vector3.zero,
            normal = new Vector3(0, 0, -1),
            color = s_DefaultColor,
            uv0 = Vector2.zero,
            uv1 = Vector2.zero,
            tangent = s_DefaultTangent,
        };
    }
}
