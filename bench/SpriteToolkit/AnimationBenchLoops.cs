// The sprites of the animation benchmark: plain sprites on quads of one size in a grid before an
// orthographic camera, each with an animator looping a three-frame clip at 10 frames a second on a
// 60-frame clock (a sprite switches every sixth frame, the sprites' phases spread over the clip), and
// the switch that turns the animators off.
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class AnimationBenchLoops
    {
        const int kCaptureFramerate = 60;
        const float kClipFps = 10f;
        const int kClipFrames = 3;
        const int kColumns = 20;

        static sp2dSpriteAnimator[] s_Animators;

        // Makes count animated sprites, playing; returns how many play.
        public static int Prepare(int count)
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(kColumns / 2, count / kColumns / 2, -10);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = kColumns / 2;
            var holder = new GameObject("Bench Clips");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] { material };
            collection.definitions = new sp2dSpriteDefinition[kClipFrames];
            var clip = new sp2dSpriteAnimationClip();
            clip.name = "cycle";
            clip.fps = kClipFps;
            clip.frames = new sp2dSpriteAnimationFrame[kClipFrames];
            for (int i = 0; i < kClipFrames; ++i)
            {
                collection.definitions[i] = Quad("q" + i, material);
                clip.frames[i] = new sp2dSpriteAnimationFrame();
                clip.frames[i].collection = collection;
                clip.frames[i].spriteId = i;
            }
            var library = holder.AddComponent<sp2dSpriteAnimationLibrary>();
            library.clips = new sp2dSpriteAnimationClip[] { clip };

            s_Animators = new sp2dSpriteAnimator[count];
            int playing = 0;
            for (int i = 0; i < count; ++i)
            {
                var spriteObject = new GameObject("Animated Sprite");
                spriteObject.transform.position = new Vector3(i % kColumns, i / kColumns, 0);
                spriteObject.AddComponent<MeshFilter>();
                spriteObject.AddComponent("MeshRenderer");
                sp2dSprite.AddComponent(spriteObject, collection, 0);
                s_Animators[i] = sp2dSpriteAnimator.AttachTo(spriteObject, library, 0);
                s_Animators[i].PlayFrom(clip, (i % (kClipFrames * kCaptureFramerate / 10)) /
                                                  (float)kCaptureFramerate);
                playing += s_Animators[i].Playing ? 1 : 0;
            }
            return playing;
        }

        // The animators' managed step of one frame each, frames times, called from here rather than by
        // the player (for scale: what the frame's calls into the scripts add on top).
        public static void StepAll(int frames)
        {
            const float kFrameSeconds = 1f / kCaptureFramerate;
            for (int f = 0; f < frames; ++f)
                foreach (sp2dSpriteAnimator animator in s_Animators)
                    animator.Advance(kFrameSeconds);
        }

        // Disabled animators get no per-frame update: the same sprites, standing still.
        public static void SetAnimated(bool animated)
        {
            foreach (sp2dSpriteAnimator animator in s_Animators)
                animator.enabled = animated;
        }

        static sp2dSpriteDefinition Quad(string name, Material material)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.material = material;
            definition.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0),
                                                   new Vector3(1, 1, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.indices = new int[] { 0, 3, 1, 2, 3, 0 };
            definition.bounds = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0) };
            definition.untrimmedBounds = definition.bounds;
            return definition;
        }
    }
}
