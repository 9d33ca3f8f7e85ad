// The scene-component benchmark's exploration screen: 200 sprites under a standing camera, each with a
// depth shade, and a party of three following a leader that walks a circle. Shades and followers can be
// switched off together, which leaves the same sprites and the same walking leader.
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoBench
{
    // Walks its object round a circle of 120 units, a turn every 4 seconds.
    public class BenchCircleWalk : MonoBehaviour
    {
        float angle;

        void Update()
        {
            angle += Time.deltaTime * (float)System.Math.PI * 0.5f;
            transform.position = new Vector3(Mathf.Cos(angle) * 120f, Mathf.Sin(angle) * 120f - 100f, 0f);
        }
    }

    public static class SceneComponentBenchLoops
    {
        const int kCaptureFramerate = 60;
        const int kShades = 200;
        const int kFollowers = 3;
        const int kSpritePixels = 16;

        static readonly List<Behaviour> s_Switched = new List<Behaviour>();

        // Returns the number of shades and followers made.
        public static int Prepare()
        {
            Time.captureFramerate = kCaptureFramerate;
            var eye = new GameObject("Bench Camera");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 320f;
            eye.AddComponent<CameraRig>();

            sp2dSpriteCollectionData squares = WhiteSquares();
            for (int i = 0; i < kShades; ++i)
            {
                sp2dSprite sprite = MakeSprite("Bench Shaded " + i, squares);
                sprite.transform.position = new Vector3((i % 20) * 48f - 456f, (i / 20) * -60f + 280f, 5f);
                s_Switched.Add(sprite.gameObject.AddComponent<DepthShade>());
            }

            GameObject leader = new GameObject("Bench Leader");
            leader.AddComponent<BenchCircleWalk>();
            for (int i = 0; i < kFollowers; ++i)
            {
                var member = new GameObject("Bench Follower " + i);
                member.SetActive(false);
                member.transform.position = new Vector3(-200f - 60f * i, -200f, 0f);
                var body = new GameObject("Bench Follower Body " + i);
                body.transform.SetParent(member.transform, false);
                TintableAnimationController animation = body.AddComponent<TintableAnimationController>();
                member.AddComponent<CharacterStats>();
                CharacterFacing facing = member.AddComponent<CharacterFacing>();
                member.AddComponent<MovementControls>();
                BattleCharacter character = member.AddComponent<BattleCharacter>();
                character.animation = animation;
                character.facingSource = facing;
                character.movement = member.GetComponent<MovementControls>();
                PartyFollower follower = member.AddComponent<PartyFollower>();
                follower.leader = i == 0 ? leader.transform : GameObject.Find("Bench Follower " + (i - 1)).transform;
                member.SetActive(true);
                s_Switched.Add(follower);
            }
            return s_Switched.Count;
        }

        public static void SetComponentsEnabled(bool enabled)
        {
            foreach (Behaviour behaviour in s_Switched)
                behaviour.enabled = enabled;
        }

        // Followers walking now.
        public static int Following()
        {
            int walking = 0;
            foreach (Behaviour behaviour in s_Switched)
            {
                PartyFollower follower = behaviour as PartyFollower;
                walking += follower && follower.following ? 1 : 0;
            }
            return walking;
        }

        static sp2dSprite MakeSprite(string name, sp2dSpriteCollectionData squares)
        {
            var look = new GameObject(name);
            look.AddComponent<MeshFilter>();
            look.AddComponent("MeshRenderer");
            sp2dSprite sprite = sp2dSprite.AddComponent<sp2dSprite>(look, squares, 0);
            sprite.SetScale(new Vector3(2f, 2f, 1f));
            return sprite;
        }

        static sp2dSpriteCollectionData WhiteSquares()
        {
            var white = new Texture2D(kSpritePixels, kSpritePixels);
            var pixels = new Color32[kSpritePixels * kSpritePixels];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 255, 255, 255);
            white.SetPixels32(pixels);
            white.Apply();
            return sp2dRuntimeCollectionBuilder.CreateFromTexture(
                white, sp2dCollectionSizeSettings.FromPixelsPerMeter(1), new Rect(0, 0, kSpritePixels, kSpritePixels),
                new Vector2(kSpritePixels / 2, kSpritePixels / 2));
        }
    }
}
