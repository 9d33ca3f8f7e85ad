// Starts the dialogue scene's keyed tune and its chime through the game's audio manager, shows a pooled
// speech box over the character with the battle table's greeting, and listens to the mix: once it hears
// the sounds it stops them all, then says whether the mix fell silent.
using System;
using Flow;
using NorvoEngine;
using World;

public class DialogueShowcase : MonoBehaviour
{
    const string kTuneName = "Dialogue Tune";
    const string kChimeName = "Dialogue Chime";
    const string kTuneKey = "dialogue tune";
    const string kGreetingKey = "dialogue_greeting";
    const float kHeardLevel = 0.05f;
    // A mix whose loudest sample stays below this is silent.
    const float kSilentLevel = 1e-4f;
    const int kListenSamples = 1024;
    // Seconds of mixer time: how long the sounds play before the stop, and how long the output may take
    // to empty after it.
    const double kPlaySeconds = 0.3;
    const double kDrainSeconds = 1.0;
    // The box stands this far above the character's centre.
    static readonly Vector3 kBoxOffset = new Vector3(0f, 3f, 0f);

    public Transform character;
    double heardAt = -1.0;
    double stoppedAt = -1.0;
    bool reported;

    void Start()
    {
        SoundManager sounds = SoundManager.GetInstance();
        AudioSource tune = sounds.PlayKeyedClipByName(kTuneName, kTuneKey, 0.6f, true, 0f, 0, SoundManager.MusicGroup);
        AudioSource chime = sounds.PlayClipByName(kChimeName, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        Debug.Log("Dialogue showcase: tune " + (tune != null ? "playing" : "missing") + ", chime " +
                  (chime != null ? "playing" : "missing"));
        DialogueBox box = ObjectPool.GetInstance().SpawnAs<DialogueBox>(DialogueBox.kPrefabName, false);
        if (box == null)
        {
            Debug.LogError("Dialogue showcase: the pool has no speech box");
            return;
        }
        box.ShowLine(0, kGreetingKey, character.position + kBoxOffset);
        Debug.Log("Dialogue showcase: the box says '" + box.GetCurrentText().GetText() + "'");
    }

    void Update()
    {
        if (reported)
            return;
        float peak = Peak();
        double now = AudioSettings.dspTime;
        if (heardAt < 0.0)
        {
            if (peak > kHeardLevel)
            {
                heardAt = now;
                Console.WriteLine("Dialogue showcase: the mix is heard while the tune and the chime play");
            }
            return;
        }
        if (stoppedAt < 0.0)
        {
            if (now - heardAt < kPlaySeconds)
                return;
            SoundManager.GetInstance().StopAll();
            stoppedAt = now;
            return;
        }
        if (peak < kSilentLevel)
        {
            reported = true;
            Console.WriteLine("Dialogue showcase: the mix is silent after StopAll");
        }
        else if (now - stoppedAt > kDrainSeconds)
        {
            reported = true;
            Console.WriteLine("Dialogue showcase: the mix is still heard after StopAll, peak " + peak);
        }
    }

    static float Peak()
    {
        float peak = 0f;
        foreach (float sample in AudioListener.GetOutputData(kListenSamples, 0))
            peak = Math.Max(peak, Math.Abs(sample));
        return peak;
    }
}
