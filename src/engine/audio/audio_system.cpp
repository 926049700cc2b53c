/*
 * Owns the OpenAL device and context, opened on first need. Mute, master volume and listener
 * position live in members and are passed on when a context exists, so values set earlier take
 * effect as Open finishes. Each one-shot gets its own source, recorded as a voice; finished voices
 * are collected when the next one-shot starts or when the count is asked for, not on a timer.
 */
#include "engine/audio/audio_system.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() { Close(); }

bool AudioSystem::Open() {
    if (_context) return true;
    if (_tried) return false;
    _tried = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("No audio device: the game runs without sound");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning("The audio device could not start: the game runs without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    _device = device;
    _context = context;
    // Close bumps this too, so an id stored in one session never matches the generation of a later
    // one.
    ++_generation;
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alListener3f(AL_POSITION, _listener.x, _listener.y, 0.f);
    ApplyListenerGain();
    return true;
}

void AudioSystem::OpenSilent() {
    Close();
    // With no context and this flag set, Open returns false at once, until another Close clears
    // it.
    _tried = true;
}

void AudioSystem::Close() {
    // Must run while the context still exists: DeleteSource does nothing once _context is null.
    for (auto& v : _voices) DeleteSource(v.Source);
    _voices.clear();
    if (_context) {
        // The order is fixed by OpenAL: the context is made non-current, then destroyed, and the
        // device is closed last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
        _context = nullptr;
    }
    if (_device) {
        alcCloseDevice(static_cast<ALCdevice*>(_device));
        _device = nullptr;
    }
    ++_generation;
    _tried = false;
}

// The finite check is needed because std::clamp would hand a NaN straight back. A bad volume
// becomes silence, a bad pitch becomes normal speed.
float AudioSystem::SanitizeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

float AudioSystem::SanitizePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 8.f) : 1.f; }

void AudioSystem::SetMuted(bool muted) {
    _muted = muted;
    ApplyListenerGain();
}

void AudioSystem::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    _masterVolume = std::clamp(volume, 0.f, 1.f);
    ApplyListenerGain();
}

void AudioSystem::ApplyListenerGain() {
    if (_context) alListenerf(AL_GAIN, _muted ? 0.f : _masterVolume);
}

void AudioSystem::SetListenerPosition(Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    _listener = position;
    if (_context) alListener3f(AL_POSITION, position.x, position.y, 0.f);
}

// Reaches only sources created afterwards, as CreateSource copies the range into each one. With
// the default 15 and 60, a sound 37.5 units away plays at half gain: 1 - 22.5 / 45. A maximum
// below the reference is raised to it, so (20, 5) is stored as 20 and 20.
void AudioSystem::SetDistanceRange(float reference, float maximum) {
    if (!std::isfinite(reference) || !std::isfinite(maximum) || reference <= 0.f) return;
    _reference = reference;
    _maximum = std::max(maximum, reference);
}

unsigned AudioSystem::CreateSource() {
    if (!Open()) return 0;
    // Drops an error left by earlier calls, so the check below judges alGenSources alone.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcef(s, AL_REFERENCE_DISTANCE, _reference);
    alSourcef(s, AL_MAX_DISTANCE, _maximum);
    return s;
}

void AudioSystem::DeleteSource(unsigned source) {
    if (!source || !_context) return;
    ALuint s = source;
    // Stop, detach, delete: the buffer can only be detached from a source that is not playing, and
    // detaching frees it for deletion by its clip.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
    alGetError();
}

void AudioSystem::ReapVoices() {
    std::erase_if(_voices, [this](const Voice& v) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.Source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        DeleteSource(v.Source);
        return true;
    });
}

int AudioSystem::PlayingOneShots() {
    if (!_context) return 0;
    ReapVoices();
    return int(_voices.size());
}

void AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, float pitch) {
    Play(clip, false, {}, volume, pitch);
}

void AudioSystem::PlayOneShotAt(const std::shared_ptr<AudioClip>& clip, Vec2 position, float volume, float pitch) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    Play(clip, true, position, volume, pitch);
}

void AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, bool positioned, Vec2 position, float volume,
                       float pitch) {
    if (!clip || !Open()) return;
    const unsigned buffer = clip->Buffer();
    if (!buffer) return;
    // Finished voices go first, so only sounding ones count towards the limit. With 24 still
    // playing, the voice with the lowest Started is cut off to make room for the 25th.
    ReapVoices();
    if (int(_voices.size()) >= kMaxOneShots) {
        auto oldest = std::min_element(_voices.begin(), _voices.end(),
                                       [](const Voice& a, const Voice& b) { return a.Started < b.Started; });
        DeleteSource(oldest->Source);
        _voices.erase(oldest);
    }
    const unsigned s = CreateSource();
    if (!s) return;
    alSourcei(s, AL_BUFFER, ALint(buffer));
    alSourcef(s, AL_GAIN, SanitizeVolume(volume));
    alSourcef(s, AL_PITCH, SanitizePitch(pitch));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    alSource3f(s, AL_POSITION, positioned ? position.x : 0.f, positioned ? position.y : 0.f, 0.f);
    alSourcePlay(s);
    // Covers every call since the source was generated; on failure the source is deleted and no
    // voice is recorded, so it cannot leak.
    if (alGetError() != AL_NO_ERROR) {
        DeleteSource(s);
        return;
    }
    _voices.push_back({s, clip, ++_voiceCounter});
}

}  // namespace engine
