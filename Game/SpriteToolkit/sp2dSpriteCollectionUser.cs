namespace SpriteToolkit
{
    // Everything drawn from a sprite collection: answers whether it uses one and rebuilds on request.
    public interface sp2dSpriteCollectionUser
    {
        bool UsesCollection(sp2dSpriteCollectionData collection);
        void ForceRebuild();
    }
}
