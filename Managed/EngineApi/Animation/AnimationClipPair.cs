// One entry of an override controller's clip list: the controller's clip and the clip that replaces it.
namespace NorvoEngine
{
    public sealed class AnimationClipPair
    {
        public AnimationClip originalClip;
        public AnimationClip overrideClip;
    }
}
