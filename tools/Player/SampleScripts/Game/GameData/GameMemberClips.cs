// A party member's timeline clips on its body, made when the member wakes: "Idle", the default, which
// draws nothing over the body's own sprite clip, and "Block", a short crouch in the member's hit sprite
// drawn from the game's collection. The body's sprite is hidden while Block shows and shown again with
// every other clip, so the member looks as its sprite clip makes it except while it blocks.
using Battle;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public class GameMemberClips : MonoBehaviour
{
    public const string kIdleClip = "Idle";

    public TextAsset idleTimeline;
    public TextAsset blockTimeline;
    public sp2dSpriteCollectionData collection;
    public float pixels = 64f; // the body sprite's size on screen

    TintableAnimationController controller;
    Renderer look;

    void Awake()
    {
        controller = GetComponent<TintableAnimationController>();
        if (!controller || !idleTimeline || !blockTimeline)
        {
            Debug.LogError("GameMemberClips: " + gameObject.name + " needs its controller and both timelines");
            return;
        }
        look = controller.sprite ? controller.sprite.GetComponent<Renderer>() : null;
        AddClip(kIdleClip, idleTimeline, true);
        AddClip(BattleAction.kBlockClip, blockTimeline, false);
        controller.ValidateClips(); // the first clip, Idle, is the default and the one shown
        controller.BuildClipTable();
        controller.ClipStarted += played => {
            if (look)
                look.enabled = !played.IsPlayingClip(BattleAction.kBlockClip);
        };
    }

    void AddClip(string clipName, TextAsset timeline, bool loops)
    {
        GameSprites.AddTimelineClip(controller, collection, clipName, timeline, pixels, loops);
    }
}
