#include "Platform/SoundKit/SignalHistory.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
namespace
{
const double kPi = 3.14159265358979323846;

float Window(int type, int i, int n)
{
    double x = double(i) / (n - 1);
    switch (type)
    {
    case kWindowTriangle:
        return float(1.0 - std::fabs(2.0 * x - 1.0));
    case kWindowHamming:
        return float(0.54 - 0.46 * std::cos(2 * kPi * x));
    case kWindowHanning:
        return float(0.5 - 0.5 * std::cos(2 * kPi * x));
    case kWindowBlackman:
        return float(0.42 - 0.5 * std::cos(2 * kPi * x) + 0.08 * std::cos(4 * kPi * x));
    case kWindowBlackmanHarris:
        return float(0.35875 - 0.48829 * std::cos(2 * kPi * x) + 0.14128 * std::cos(4 * kPi * x) -
                     0.01168 * std::cos(6 * kPi * x));
    default:
        return 1.0f;
    }
}

// In-place iterative radix-2 transform; n is a power of two.
void Transform(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        std::complex<double> step = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k, w *= step)
            {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}
} // namespace

void SignalHistory::Append(const float* samples, int frames, int channels)
{
    if (channels != m_Channels)
    {
        m_Channels = channels;
        m_Ring.assign(size_t(kFrames) * channels, 0.0f);
        m_Write = 0;
    }
    if (frames <= 0)
        return;
    // Only the newest kFrames can stay; the ring takes them in at most two copies.
    if (frames > kFrames)
    {
        samples += size_t(frames - kFrames) * channels;
        frames = kFrames;
    }
    const int first = std::min(frames, kFrames - m_Write);
    std::memcpy(m_Ring.data() + size_t(m_Write) * channels, samples, sizeof(float) * size_t(first) * channels);
    if (first < frames)
        std::memcpy(m_Ring.data(), samples + size_t(first) * channels,
                    sizeof(float) * size_t(frames - first) * channels);
    m_Write = (m_Write + frames) % kFrames;
}

bool SignalHistory::GetWaveData(float* out, int count, int channel) const
{
    if (!out || count <= 0 || count > kFrames || channel < 0)
        return false;
    if (channel >= m_Channels)
    {
        for (int i = 0; i < count; ++i)
            out[i] = 0.0f;
        return m_Channels == 0;
    }
    int start = (m_Write - count + kFrames) % kFrames;
    for (int i = 0; i < count; ++i)
        out[i] = m_Ring[size_t((start + i) % kFrames) * m_Channels + channel];
    return true;
}

bool SignalHistory::GetSpectrum(float* out, int count, int channel, int windowType) const
{
    if (count < 64 || count > 8192 || (count & (count - 1)) != 0)
        return false;
    const int n = count * 2;
    std::vector<float> wave(size_t(n), 0.0f);
    if (!GetWaveData(wave.data(), n, channel))
        return false;
    std::vector<std::complex<double>> a(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        a[size_t(i)] = wave[size_t(i)] * Window(windowType, i, n);
    Transform(a);
    for (int k = 0; k < count; ++k)
        out[k] = float(std::abs(a[size_t(k)]) / count);
    return true;
}
} // namespace SoundKit
