// One skinned-cloth vertex's limits: how far it may leave the skin, and the sphere behind the skin
// it may not enter. Laid out as the engine reads it.
namespace NorvoEngine
{
    public struct ClothSkinningCoefficient
    {
        public float maxDistance;
        public float maxDistanceBias;
        public float collisionSphereRadius;
        public float collisionSphereDistance;
    }
}
