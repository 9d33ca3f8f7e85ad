namespace SpriteToolkit
{
    public static class sp2dTileMapBuildFlags
    {
        public const int None = 0;
        public const int ForceAll = 2;
    }
}
