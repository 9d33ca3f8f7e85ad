/*
 * Turns each source line into a stretch of samples appended to one buffer. A line is split into
 * words, its numbers are parsed and checked against the limits of its kind of note, and only then
 * are its samples computed and shaped by the envelope. The noise state runs on across the lines,
 * while a tone's phase starts at zero with each note. The first bad line ends the work, with the
 * earlier notes still in the buffer.
 */
#include "tools/GameContent/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace
{
const float kDefaultVolume = 0.3f;
const float kAttackSeconds = 0.005f;
const float kReleaseShare = 0.2f;

// The whole word must be used up, so "0.5s" fails; the last test refuses "inf" and "nan", which
// strtof accepts.
bool Number(const std::string& word, float& value)
{
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// The lower of the two ramps wins, capped at 1. A 0.1 s note has 2205 samples: it rises over the
// first 110 or so and fades over the last 441, from sample 1764. A very short note may never reach
// full volume. The floor of 1 keeps the divisor from dropping below one sample.
float Envelope(size_t i, size_t count)
{
    const float attack = kAttackSeconds * kSynthRate, release = kReleaseShare * float(count);
    const float t = float(i);
    return std::min(1.0f, std::min(t / attack, (float(count) - t) / std::max(release, 1.0f)));
}
} // namespace

bool SynthesiseSound(const std::string& source, const std::string& origin, std::vector<float>& samples,
                     std::string& error)
{
    std::istringstream stream(source);
    std::string line;
    int lineNumber = 0;
    uint32_t seed = 0x2545F491u;
    samples.clear();
    while (std::getline(stream, line))
    {
        ++lineNumber;
        std::istringstream wordStream(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        auto fail = [&](const std::string& reason)
        {
            error = origin + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        std::vector<float> numbers;
        float value = 0;
        for (size_t i = 1; i < words.size(); ++i)
        {
            if (!Number(words[i], value))
                return fail("'" + words[i] + "' is not a number");
            numbers.push_back(value);
        }
        const bool tone = words[0] == "tone", noise = words[0] == "noise", rest = words[0] == "rest";
        // A tone takes 2 or 3 numbers, a noise 1 or 2, a rest exactly 1; the optional volume
        // therefore sits at index `least`.
        const size_t least = tone ? 2 : 1, most = rest ? 1 : least + 1;
        if (!tone && !noise && !rest)
            return fail("expected 'tone <hertz> <seconds> [volume]', 'noise <seconds> [volume]' or 'rest <seconds>'");
        if (numbers.size() < least || numbers.size() > most)
            return fail("'" + words[0] + "' takes " + std::to_string(least) +
                        (most > least ? " or " + std::to_string(most) : std::string()) +
                        (most == 1 ? " number" : " numbers"));
        const float hertz = tone ? numbers[0] : 0, seconds = numbers[tone ? 1 : 0];
        const float volume = numbers.size() > least ? numbers[least] : kDefaultVolume;
        if (!(seconds > 0) || (tone && !(hertz > 0 && hertz < kSynthRate / 2)) || volume < 0 || volume > 1)
            return fail("a length above 0, a pitch below 11025 Hz and a volume from 0 to 1");
        // Tested before the sample count is made, so an enormous length is refused before it is
        // converted or stored.
        if (float(samples.size()) / kSynthRate + seconds > kSynthLongest)
            return fail("the sound is longer than " + std::to_string(int(kSynthLongest)) + " s");
        const size_t count = size_t(seconds * kSynthRate);
        for (size_t i = 0; i < count; ++i)
        {
            float sample = 0;
            if (tone)
                sample = float(std::sin(2.0 * 3.14159265358979323846 * hertz * double(i) / kSynthRate));
            else if (noise)
            {
                // The unsigned product wraps at 32 bits by design. The upper 24 bits fit a float
                // exactly, and dividing by 2^23 then subtracting 1 maps them to -1 up to just
                // below 1.
                seed = seed * 1664525u + 1013904223u;
                sample = float(seed >> 8) / float(1u << 23) - 1.0f;
            }
            samples.push_back(sample * volume * Envelope(i, count));
        }
    }
    // Reached with a source of blank lines and comments, or of notes too short to fill one sample.
    if (samples.empty())
        return (error = origin + ": the sound plays no note"), false;
    return true;
}
