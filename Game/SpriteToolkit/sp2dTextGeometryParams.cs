namespace SpriteToolkit
{
    // The inputs of one text-geometry operation; one shared instance, overwritten by every SetParams.
    public class sp2dTextGeometryParams
    {
        public sp2dTextMeshSettings settings;
        public sp2dBitmapFont font;
        public string text = "";
    }
}
