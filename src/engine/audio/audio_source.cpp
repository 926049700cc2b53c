/*
 * Plays one clip through an OpenAL source while keeping a clock of its own as a fallback. Volume,
 * pitch, looping and spatial mode are stored first and then pushed, so values set before a source
 * exists reach it at the next Play. A source id counts only while its stored generation matches
 * the audio system's; once the device has been closed, IsPlaying falls back to the clock and Play
 * asks for a new source.
 */
#include "engine/audio/audio_source.hpp"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Stopping comes first because OpenAL rejects a buffer change on a playing source. The detach
    // below matters because a buffer still attached to a source cannot be deleted.
    Stop();
    _clip = std::move(clip);
    if (_source && AudioSystem::Get().Available() && _sourceGeneration == AudioSystem::Get().Generation())
        alSourcei(_source, AL_BUFFER, 0);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    _volume = AudioSystem::SanitizeVolume(volume);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    _pitch = AudioSystem::SanitizePitch(pitch);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    ApplySettings();
}

void AudioSource::SetSpatial(bool spatial) {
    _spatial = spatial;
    ApplySettings();
}

bool AudioSource::EnsureSource() {
    AudioSystem& sys = AudioSystem::Get();
    if (!sys.Open()) return false;
    if (_source && _sourceGeneration == sys.Generation()) return true;
    _source = sys.CreateSource();
    _sourceGeneration = sys.Generation();
    return _source != 0;
}

void AudioSource::ApplySettings() {
    AudioSystem& sys = AudioSystem::Get();
    if (!_source || !sys.Available() || _sourceGeneration != sys.Generation()) return;
    alSourcef(_source, AL_GAIN, _volume);
    alSourcef(_source, AL_PITCH, _pitch);
    alSourcei(_source, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    alSourcei(_source, AL_SOURCE_RELATIVE, _spatial ? AL_FALSE : AL_TRUE);
    // A non-spatial source is listener-relative at the origin, so its distance is 0 and it neither
    // pans nor fades.
    Vec2 p = _spatial && _attached ? GetTransform().Position().xy() : Vec2{};
    if (std::isfinite(p.x) && std::isfinite(p.y)) alSource3f(_source, AL_POSITION, p.x, p.y, 0.f);
}

void AudioSource::Play() {
    if (!_clip) return;
    // Set before the device checks, so the clock in Tick runs even when there is nothing to play
    // on.
    _playing = true;
    _played = 0;
    if (!EnsureSource()) return;
    const unsigned buffer = _clip->Buffer();
    if (!buffer) return;
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, ALint(buffer));
    ApplySettings();
    alSourcePlay(_source);
}

void AudioSource::Stop() {
    _playing = false;
    _played = 0;
    AudioSystem& sys = AudioSystem::Get();
    if (_source && sys.Available() && _sourceGeneration == sys.Generation()) alSourceStop(_source);
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    AudioSystem& sys = AudioSystem::Get();
    if (_source && sys.Available() && _sourceGeneration == sys.Generation()) {
        ALint state = AL_STOPPED;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // At pitch 2 the clock gains two seconds per real second, so a 2 s clip ends after 1 s.
    return _loop || (_clip && _played < double(_clip->Duration()));
}

void AudioSource::OnAwake() { _attached = true; }

void AudioSource::OnStart() {
    if (PlayOnStart) Play();
}

void AudioSource::Tick(float /*dt*/) {
    if (!_playing) return;
    // Sound is not slowed by the game's time scale.
    _played += double(Time().UnscaledDeltaTime) * double(_pitch);
    // Sends the position again each frame, so the sound follows a moving object.
    if (_spatial) ApplySettings();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseSource(); }

void AudioSource::ReleaseSource() {
    Stop();
    AudioSystem& sys = AudioSystem::Get();
    if (_source && _sourceGeneration == sys.Generation()) sys.DeleteSource(_source);
    // Cleared even when the generation differs, since that source went away with its device.
    _source = 0;
}

}  // namespace engine
