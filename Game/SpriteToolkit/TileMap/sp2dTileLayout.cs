namespace SpriteToolkit
{
    public enum sp2dTileLayout
    {
        Orthogonal = 0,
        StaggeredIsometric = 1,
    }
}
