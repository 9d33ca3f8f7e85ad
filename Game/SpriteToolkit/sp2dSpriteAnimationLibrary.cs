using NorvoEngine;

namespace SpriteToolkit
{
    // The clips animators play; a clip's id is its index in clips. Searches run in array order and
    // compare names exactly.
    public class sp2dSpriteAnimationLibrary : MonoBehaviour
    {
        public sp2dSpriteAnimationClip[] clips = new sp2dSpriteAnimationClip[0];

        public sp2dSpriteAnimationClip GetClipByName(string clipName)
        {
            if (clips == null)
                return null;
            foreach (sp2dSpriteAnimationClip clip in clips)
                if (clip != null && clip.name == clipName)
                    return clip;
            return null;
        }

        public sp2dSpriteAnimationClip GetClipById(int id)
        {
            if (clips == null || id < 0 || id >= clips.Length || clips[id] == null || clips[id].IsEmpty)
                return null;
            return clips[id];
        }

        public int GetClipIdByName(string clipName)
        {
            if (clips == null)
                return -1;
            for (int i = 0; i < clips.Length; ++i)
                if (clips[i] != null && clips[i].name == clipName)
                    return i;
            return -1;
        }

        public int GetClipIdByClip(sp2dSpriteAnimationClip clip)
        {
            if (clips == null)
                return -1;
            for (int i = 0; i < clips.Length; ++i)
                if (ReferenceEquals(clips[i], clip))
                    return i;
            return -1;
        }

        public sp2dSpriteAnimationClip FirstValidClip
        {
            get
            {
                if (clips == null)
                    return null;
                foreach (sp2dSpriteAnimationClip clip in clips)
                {
                    if (clip == null || clip.IsEmpty)
                        continue;
                    sp2dSpriteAnimationFrame first = clip.frames[0];
                    if (first != null && first.collection && first.spriteId != -1)
                        return clip;
                }
                return null;
            }
        }
    }
}
