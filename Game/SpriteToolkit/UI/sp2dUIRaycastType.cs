namespace SpriteToolkit
{
    public enum sp2dUIRaycastType
    {
        Physics3D = 0,
        Physics2D = 1,
    }
}
