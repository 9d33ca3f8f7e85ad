// Script filters for the native audio tests: they run on the mixer thread, so they allocate nothing.
using System;
using NorvoEngine;

namespace Game
{
    // Replaces the block with a 1 kHz tone of amplitude 0.5 at 44.1 kHz, the same on every channel.
    public class ToneFilter : MonoBehaviour
    {
        public static int blocks;
        double phase;

        void OnAudioFilterRead(float[] data, int channels)
        {
            blocks++;
            double step = 2.0 * Math.PI * 1000.0 / 44100.0;
            for (int i = 0; i + channels <= data.Length; i += channels)
            {
                float value = (float)(0.5 * Math.Sin(phase));
                for (int c = 0; c < channels; c++)
                    data[i + c] = value;
                phase += step;
            }
        }
    }

    // Writes garbage, then throws: the block must stay as it was handed.
    public class ThrowingFilter : MonoBehaviour
    {
        static readonly InvalidOperationException failure = new InvalidOperationException("filter failed");

        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] = 9.0f;
            throw failure;
        }
    }
}
