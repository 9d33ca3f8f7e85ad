// Removes a character's bone transforms (its Animator then skins from the avatar pose) and puts them back.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class AnimatorUtility
    {
        // exposedTransforms: names of transforms to keep below the game object; null keeps none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OptimizeTransformHierarchy(GameObject go, string[] exposedTransforms);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeoptimizeTransformHierarchy(GameObject go);
    }
}
