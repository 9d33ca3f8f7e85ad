// Listens at the camera for the arena's music: once the mix carries it, it looks for the music's
// 220 Hz tone in the mix's spectrum and says what it heard, once.
using System;
using NorvoEngine;

public class MusicMeter : MonoBehaviour
{
    const float kToneHz = 220.0f;
    const float kHeardLevel = 0.05f;
    const int kSpectrumBins = 2048;
    // The spectrum is read once the whole window it covers holds music.
    const double kSettleSeconds = 0.2;
    double m_HeardAt = -1.0;
    bool m_Reported;

    void Update()
    {
        if (m_Reported)
            return;
        if (m_HeardAt < 0.0)
        {
            float peak = 0.0f;
            foreach (float sample in AudioListener.GetOutputData(1024, 0))
                peak = Math.Max(peak, Math.Abs(sample));
            if (peak > kHeardLevel)
                m_HeardAt = AudioSettings.dspTime;
            return;
        }
        if (AudioSettings.dspTime - m_HeardAt < kSettleSeconds)
            return;
        float[] spectrum = AudioListener.GetSpectrumData(kSpectrumBins, 0, SpectrumWindow.BlackmanHarris);
        int loudest = 0;
        for (int i = 1; i < spectrum.Length; ++i)
            if (spectrum[i] > spectrum[loudest])
                loudest = i;
        float binHz = AudioSettings.outputSampleRate / 2.0f / kSpectrumBins;
        float hz = loudest * binHz;
        m_Reported = true;
        if (Math.Abs(hz - kToneHz) <= 2.0f * binHz)
            Console.WriteLine("Music meter: the camera hears the arena's " + kToneHz + " Hz tone");
        else
            Console.WriteLine("Music meter: the camera hears the mix loudest at " + hz + " Hz");
    }
}
