// The layers of the timeline benchmark: a flattened character timeline of plain character layers, each
// drawn with one sprite, whose keyframes change position, rotation, scale and opacity every frame, and
// the same number of sprites moved to the same keyframe values by hand (the sprite offset by the anchor
// point inside its mover, as a layer's content is).
using System.Globalization;
using System.Text;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoBench
{
    // The factory of the bench's layers: the structure of the flat character layer prefab, built in code.
    public class BenchTimeline : FlattenedCharacterAnimation
    {
        protected override TimelineLayer CreateFootageLayer() { return BenchSprites.MakeLayer(); }

        public void BuildFrom(string text)
        {
            document = CompTimelineReader.LoadDocument(text);
            RebuildLayers();
            Rebuild();
        }
    }

    public static class BenchSprites
    {
        public static sp2dSpriteCollectionData collection;

        public static TimelineLayer MakeLayer()
        {
            var layerObject = new GameObject("Bench Layer");
            var layer = layerObject.AddComponent<PlainCharacterLayer>();
            layer.content = MakeSprite(layerObject.transform).transform;
            layer.CreatePivot();
            return layer;
        }

        public static sp2dSprite MakeSprite(Transform parent)
        {
            var spriteObject = new GameObject(CharacterLayerFactory.kSpriteChildName);
            spriteObject.transform.SetParent(parent, false);
            spriteObject.AddComponent<MeshFilter>();
            spriteObject.AddComponent("MeshRenderer");
            return sp2dSprite.AddComponent<sp2dSprite>(spriteObject, collection, 0);
        }
    }

    public static class TimelineBenchLoops
    {
        const int kFrames = 60;

        static BenchTimeline s_Timeline;
        static Transform[] s_Movers;
        static sp2dSprite[] s_Sprites;
        static Transform[] s_Contents;
        // [layer][frame], the values the timeline's layers hold after their build.
        static CompKeyframe[][] s_Keyframes;

        static string N(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }

        static string Timeline(int layers)
        {
            var text = new StringBuilder();
            text.Append("<timeline><settings frameDuration='0.04' frameCount='" + kFrames + "' duration='2.4'/>");
            text.Append("<composition id='1' width='960' height='640'><settings duration='2.4' frameCount='" + kFrames + "'/>");
            for (int i = 0; i < layers; ++i)
            {
                text.Append("<layer type='footage' source='q.png' index='" + (i + 1) +
                            "' parent='none' width='8' height='8' name='q" + i +
                            "' blend='Normal' inPoint='0' outPoint='2.4'>");
                for (int f = 0; f < kFrames; ++f)
                    text.Append("<keyframe frame='" + f + "'><source><property name='anchorPoint' x='4' y='4' z='0'/>" +
                                "<property name='position' x='" + N(10 * i + f) + "' y='" + N(5 * f) + "' z='0'/>" +
                                "<property name='scale' x='" + N(100 + f) + "' y='" + N(100 + f) + "' z='100'/>" +
                                "<property name='rotation' value='" + N(3 * f) + "'/><property name='opacity' value='" +
                                N(100 - f) + "'/></source></keyframe>");
                text.Append("</layer>");
            }
            text.Append("</composition></timeline>");
            return text.ToString();
        }

        // Builds both sets; returns the number of layers the timeline holds.
        public static int Prepare(int layers)
        {
            var holder = new GameObject("Bench Collection");
            var collection = holder.AddComponent<sp2dSpriteCollectionData>();
            var material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            collection.materials = new Material[] { material };
            var quad = new sp2dSpriteDefinition();
            quad.name = "q";
            quad.material = material;
            quad.materialInstance = material;
            quad.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0), new Vector3(1, 1, 0) };
            quad.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            quad.indices = new int[] { 0, 3, 1, 2, 3, 0 };
            quad.bounds = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0) };
            quad.untrimmedBounds = quad.bounds;
            collection.definitions = new sp2dSpriteDefinition[] { quad };
            BenchSprites.collection = collection;

            var timelineObject = new GameObject("Bench Timeline");
            timelineObject.SetActive(false);
            s_Timeline = timelineObject.AddComponent<BenchTimeline>();
            s_Timeline.spriteCollection = collection;
            s_Timeline.playOnStart = false;
            timelineObject.SetActive(true);
            s_Timeline.BuildFrom(Timeline(layers));

            var hand = new GameObject("Bench Hand Sprites");
            int count = s_Timeline.LayerObjects.Count;
            s_Movers = new Transform[count];
            s_Sprites = new sp2dSprite[count];
            s_Contents = new Transform[count];
            s_Keyframes = new CompKeyframe[count][];
            for (int i = 0; i < count; ++i)
            {
                var mover = new GameObject("Mover");
                mover.transform.SetParent(hand.transform, false);
                s_Movers[i] = mover.transform;
                s_Sprites[i] = BenchSprites.MakeSprite(mover.transform);
                s_Contents[i] = s_Sprites[i].transform;
                CompLayer record = s_Timeline.LayerObjects[i].layerData;
                s_Keyframes[i] = new CompKeyframe[kFrames];
                for (int f = 0; f < kFrames; ++f)
                    s_Keyframes[i][f] = record.GetKeyframeAtFrame(f);
            }
            return count;
        }

        // One forward step of the timeline per frame, as its per-frame update takes it.
        public static void RunTimeline(int frames)
        {
            for (int n = 0; n < frames; ++n)
            {
                s_Timeline.currentFrame = 1 + n % (kFrames - 1);
                s_Timeline.StepFrame();
            }
        }

        // The same keyframe values set on the sprites directly.
        public static void RunByHand(int frames)
        {
            for (int n = 0; n < frames; ++n)
            {
                int frame = 1 + n % (kFrames - 1);
                for (int i = 0; i < s_Movers.Length; ++i)
                {
                    CompKeyframe keyframe = s_Keyframes[i][frame];
                    s_Movers[i].localPosition = keyframe.position;
                    s_Contents[i].localPosition = new Vector3(-keyframe.anchorPoint.x, keyframe.anchorPoint.y, 0f);
                    s_Movers[i].localRotation = Quaternion.Euler(new Vector3(0f, 0f, -keyframe.rotation));
                    s_Sprites[i].SetScale(keyframe.scale);
                    Color color = s_Sprites[i].GetColor();
                    s_Sprites[i].SetColor(new Color(color.r, color.g, color.b, keyframe.opacity * 0.01f));
                }
            }
        }
    }
}
