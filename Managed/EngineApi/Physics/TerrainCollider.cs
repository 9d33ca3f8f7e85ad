// The height-field collider of a terrain, made from its terrain data.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class TerrainCollider : Collider
    {
        public extern TerrainData terrainData
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
