// A party combo below the skirmish's fight, standing aside from its battle: a green fighter chains
// three hits and the finisher on a grey dummy while the player answers each hit's attack window with a
// tap (the yellow star shows the window). Says the frame each window opens and, at the end, the hits
// that played and what the dummy has left. Starts once the battle's screenshots are behind it, and from
// then on runs the scene at a fixed 30 frames a second so that the touch script's taps meet the windows.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using TimelineAnimation;
using World;

public class SkirmishCombo : MonoBehaviour
{
    const int kStartFrame = 130;
    const int kCaptureFramerate = 30; // a fixed frame time from the start on, so the touch script's frames meet the windows
    const int kDummyHP = 1000;
    static readonly string[] kHitClips = {"ComboHit1", "ComboHit2", "ComboHit3"};
    const string kFinisherClip = "ComboFinish";

    public TextAsset hitTimeline; // 30 frames at 30 a second

    IEnumerator Start()
    {
        while (Time.frameCount < kStartFrame || !BattleController.Instance || !ObjectPool.GetInstance())
            yield return null;
        if (!hitTimeline)
        {
            Console.WriteLine("Skirmish combo: the scene gives no timeline for the hits");
            yield break;
        }
        Time.captureFramerate = kCaptureFramerate;
        var pieces = new SampleFighters(BattleController.Instance);
        ObjectPool.GetInstance().Preload(
            pieces.MakePiece<TapStar>(BattleAction.kTapStarPrefab, new Color(1f, 0.85f, 0f, 1f), 3f), 1);
        BattleCharacter fighter = pieces.MakeFighter("Combo Fighter", new Vector3(-140f, -250f, 0f), false,
                                                     new Color(0.2f, 0.8f, 0.3f, 1f));
        BattleCharacter dummy = pieces.MakeFighter("Combo Dummy", new Vector3(100f, -250f, 0f), true,
                                                   new Color(0.55f, 0.55f, 0.55f, 1f));
        fighter.transform.localScale = dummy.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
        fighter.stats.values.attack = 12;
        dummy.stats.values.maxHP = dummy.stats.values.currentHP = kDummyHP;
        SampleFighters.AddClip(fighter, "Idle", hitTimeline);
        foreach (string clip in kHitClips)
            SampleFighters.AddClip(fighter, clip, hitTimeline);
        SampleFighters.AddClip(fighter, kFinisherClip, hitTimeline);
        var played = new List<string>();
        fighter.animation.ClipStarted += c => played.Add(c.CurrentClip.name);

        ComboStrikeAbility combo = pieces.MakeAction<ComboStrikeAbility>("Party Combo", fighter, dummy);
        foreach (string clip in kHitClips)
            combo.hits.Add(Hit(clip));
        combo.finisher = Hit(kFinisherClip);
        combo.finisher.power = 2f;
        combo.maxChain = 4;
        IEnumerator sequence = combo.Perform();
        bool ended = false;
        BattleController.Instance.StartCoroutine(Run(sequence, () => ended = true));
        bool wasOpen = false;
        while (!ended)
        {
            if (combo.IsWindowOpen() && !wasOpen)
                Console.WriteLine("Skirmish combo: window " + combo.GetChainCount() + " opens at frame " + Time.frameCount);
            wasOpen = combo.IsWindowOpen();
            yield return null;
        }
        bool finished = combo.IsFinishing();
        combo.Finish();
        Console.WriteLine("Skirmish combo: " + string.Join(", ", played.FindAll(n => n != "Idle").ToArray()) +
                          (finished ? "; the finisher ended it" : "; the chain broke") + "; the dummy has " +
                          dummy.stats.values.currentHP + " of " + kDummyHP);
    }

    static IEnumerator Run(IEnumerator sequence, Action ended)
    {
        yield return BattleController.Instance.StartCoroutine(sequence);
        ended();
    }

    static ComboHit Hit(string clip)
    {
        return new ComboHit {clipName = clip, hitFrame = 15, windowLength = 0.5f, shakeDuration = 0.2f,
                             shakeStrength = new Vector3(2f, 2f, 0f)};
    }
}
