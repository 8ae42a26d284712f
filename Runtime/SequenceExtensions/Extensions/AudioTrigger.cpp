/*
 * Turns a fired record into sound for its TriggerSet base; a source that does not resolve throws
 * before any source is touched.
 */
#include "Runtime/SequenceExtensions/Extensions/AudioTrigger.h"

namespace ZentFrame::Sequence::Extensions {

void AudioTrigger::Fire(Platform::Sequence::SequenceDirector& director, const AudioTriggerData& record) {
    Platform::Audio::AudioSource* source = record.audioSource.Resolve(ResolverOf(director));
    if (!source) {
        throw TriggerTargetMissingError("[AudioTrigger] the audio source \"" + record.audioSource.exposedName +
                                        "\" resolves to nothing");
    }
    // The clip goes in first, because Play starts the one the source holds.
    source->SetClip(record.audioClip);
    source->Play();
}

}  // namespace ZentFrame::Sequence::Extensions
