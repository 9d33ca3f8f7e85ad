// Runs the panel states scene on a fixed clock (frame N is N/60 s in) and plays its panel's states by
// name: "Show" on the first frame, "Hide" on frame 60. The panel's controller starts in "Hidden".
using System;
using NorvoEngine;

public class PanelStatesShowcase : MonoBehaviour
{
    const int kCaptureFramerate = 60;
    const int kHideFrame = 60;

    public Animator panel;
    int m_Frame;

    void Start()
    {
        Time.captureFramerate = kCaptureFramerate;
        if (!panel)
            Console.WriteLine("Panel states: no panel");
    }

    void Update()
    {
        m_Frame++;
        if (!panel)
            return;
        if (m_Frame == 1)
            Play("Show");
        else if (m_Frame == kHideFrame)
            Play("Hide");
    }

    void Play(string state)
    {
        panel.Play(state);
        Console.WriteLine("Panel states: " + state + " at frame " + m_Frame);
    }
}
