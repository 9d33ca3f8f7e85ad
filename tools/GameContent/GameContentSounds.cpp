/*
 * Makes an audio clip from a sound source: the text is synthesised to float samples, encoded as
 * Ogg Vorbis and stored in the clip with the settings that describe those bytes.
 */
#include "tools/GameContent/GameContentGenerators.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "tools/GameContent/SoundSynth.h"
#include "tools/Player/SampleOggEncoder.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
const int kOggVorbisType = 14; // the engine's number for Ogg Vorbis clips

bool MakeSynth(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    // The cast gives null for an object of another class, which becomes the error below.
    AudioClip* clip = dynamic_cast<AudioClip*>(&object);
    if (!clip)
        return (error = std::string("makes an AudioClip, not a ") + object.GetClassName()), false;
    if (make.values.size() != 1 || !make.quoted[0])
        return (error = "takes the quoted path of a sound source"), false;
    std::string text;
    std::vector<float> samples;
    if (!ReadStringFromFile(&text, builder.ContentPath(make.values[0])))
        return (error = "cannot read '" + builder.ContentPath(make.values[0]) + "'"), false;
    if (!SynthesiseSound(text, make.values[0], samples, error))
        return false;
    // The encoder is told the synthesiser's own rate; another number here would change the pitch
    // and length. An empty result is how a failed encoding shows.
    clip->m_AudioData = EncodeOggVorbis(samples, kSynthRate);
    if (clip->m_AudioData.empty())
        return (error = "the Ogg Vorbis encoder refused the sound"), false;
    // The type and the stream mode describe the bytes stored above, so they must change together
    // with the encoding.
    clip->m_Type = kOggVorbisType;
    clip->m_Stream = AudioClip::kCompressedInMemory;
    clip->m_3D = false;
    return true;
}
} // namespace

void AddGameContentSoundGenerators(SceneBuilder& builder)
{
    builder.AddGenerator("synth", &MakeSynth);
}
