// Slides the arena's banner sprite to the right and tints it with the tweening library, after a short
// wait so the arena's first frames show it where the scene put it, then flies it back to its place on
// a curved path; one sequence holds the wait, the slide, the tint and the path. The frames advance by a fixed 1/30 s
// so a headless run shows the same positions on every run; each frame prints where the banner is.
using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using NorvoEngine;

public class BannerTween : MonoBehaviour
{
    const string kTweenAssembly = "Lerpwork";
    const int kFramesPerSecond = 30;
    // Seconds.
    const float kDelay = 0.5f;
    const float kDuration = 1f;
    // Local units to the right of the banner's place.
    const float kSlide = 3f;
    // Local units: the path's one waypoint between the slide's end and the banner's place, up and left.
    static readonly Vector3 kPathBend = new Vector3(-1.5f, 1.5f, 0f);
    static readonly Color kTint = new Color(0.6f, 1f, 1f, 1f);

    // Not in Awake: the clock is reset after the scene's objects wake.
    void Start()
    {
        Time.captureFramerate = kFramesPerSecond;
        // Only a library the engine loaded is used: looking a missing one up would make the runtime open
        // whatever file stands in the data folder under its name.
        if (!IsLoaded(kTweenAssembly))
        {
            Console.WriteLine("Banner: the tweening library is not loaded");
            return;
        }
        StartTweens();
    }

    static bool IsLoaded(string assemblyName)
    {
        foreach (var assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            if (assembly.GetName().Name == assemblyName)
                return true;
        }
        return false;
    }

    // Compiled only when called, so the library is looked up only once it is known to be there.
    [MethodImpl(MethodImplOptions.NoInlining)]
    void StartTweens()
    {
        Vector3 start = transform.localPosition;
        Vector3 end = start + new Vector3(kSlide, 0f, 0f);
        LerpworkSequence sequence = new LerpworkSequence();
        sequence.AppendInterval(kDelay);
        sequence.Append(Lerpwork.To(transform, kDuration, new LerpworkParams().Prop("localPosition", end)));
        sequence.Insert(kDelay, Lerpwork.To(GetComponent<SpriteRenderer>(), kDuration, new LerpworkParams().Prop("color", kTint)));
        // The path starts where the slide ends, so that point is not inserted again.
        PathPlugin back = new PathPlugin(new[] {end, end + kPathBend, start}, 1);
        sequence.Append(Lerpwork.To(transform, kDuration, new LerpworkParams().Prop("localPosition", back)));
        sequence.Play();
    }

    void LateUpdate()
    {
        Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "Banner at {0:F3} after {1} frames",
                                        transform.localPosition.x, Time.frameCount));
    }
}
