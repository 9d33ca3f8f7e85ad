namespace NorvoEngine
{
    // One vertex of laid-out UI text or of a canvas element; native code reads and writes the same 60-byte
    // record.
    public struct UIVertex
    {
        public Vector3 position;
        public Vector3 normal;
        public Color32 color;
        public Vector2 uv0;
        public Vector2 uv1;
        public Vector4 tangent;

        public static Color32 defaultColor = new Color32(255, 255, 255, 255);
        public static Vector4 defaultTangent = new Vector4(1, 0, 0, -1);

        public static UIVertex defaultVertex = MakeDefault();

        // The text generator's name for the same starting vertex.
        public static UIVertex simpleVert = MakeDefault();

        static UIVertex MakeDefault()
        {
            return new UIVertex
            {
                position = Vector3.zero,
                normal = new Vector3(0, 0, -1),
                color = new Color32(255, 255, 255, 255),
                uv0 = Vector2.zero,
                uv1 = Vector2.zero,
                tangent = new Vector4(1, 0, 0, -1),
            };
        }
    }
}
