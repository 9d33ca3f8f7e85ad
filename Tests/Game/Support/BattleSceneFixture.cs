using System.Globalization;
using Battle;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    // Battle characters built the way their prefabs are: inactive while the body, stats, facing and the
    // character's references are set, then woken, so Awake sees a whole character.
    public class BattleSceneFixture : SceneFixture
    {
        protected T BuildCharacter<T>(string name, bool enemy, int maxHP) where T : BattleCharacter
        {
            GameObject root = Make(name);
            root.SetActive(false);
            if (enemy)
                root.tag = BattleCharacter.kEnemyTag;
            GameObject body = Make(name + " Body", root.transform);
            BoxCollider2D box = body.AddComponent<BoxCollider2D>();
            box.size = new Vector2(40f, 60f);
            TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
            CharacterStats stats = root.AddComponent<CharacterStats>();
            stats.values.maxHP = stats.values.currentHP = maxHP;
            CharacterFacing facing = root.AddComponent<CharacterFacing>();
            T character = root.AddComponent<T>();
            character.animation = animation;
            character.facingSource = facing;
            root.SetActive(true);
            return character;
        }

        // A clip of that many frames of frameSeconds each on the controller, played once; the first clip
        // added is the default.
        protected CharacterAnimation AddClip(CompAnimationController animation, string clipName, int frames,
                                             float frameSeconds)
        {
            GameObject holder = Make(clipName, animation.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(frames, frameSeconds);
            clip.playOnStart = false;
            clip.loop = false;
            holder.SetActive(true);
            animation.AddClip(clip);
            animation.RenameClip(clipName, clip);
            animation.BuildClipTable();
            return clip;
        }

        protected static TextAsset Timeline(int frames, float frameSeconds)
        {
            string seconds = frameSeconds.ToString("R", CultureInfo.InvariantCulture);
            string total = (frameSeconds * frames).ToString("R", CultureInfo.InvariantCulture);
            string text = "<timeline><settings frameDuration=\"" + seconds + "\" frameCount=\"" + frames +
                          "\" duration=\"" + total + "\"/><composition id=\"1\" width=\"64\" height=\"64\"><settings " +
                          "duration=\"1\" frameCount=\"" + frames + "\"/></composition><compositions></compositions></timeline>";
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(
                Bundles.Make(new[] {"assets/timeline.xml"}, new[] {text}));
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }
    }
}
