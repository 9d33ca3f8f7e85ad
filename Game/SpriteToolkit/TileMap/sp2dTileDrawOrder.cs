namespace SpriteToolkit
{
    // Order of chunks and of cells inside a chunk; rows are always the outer loop.
    public enum sp2dTileDrawOrder
    {
        XUpYUp = 0,
        XUpYDown = 1,
        XDownYUp = 2,
        XDownYDown = 3,
    }
}
