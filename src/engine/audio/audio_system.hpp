// The audio device (OpenAL Soft): the listener, a master mute and volume, and fire-and-forget one-shots.
// With no device the whole module stays silent and harmless: sources keep their state and timing, nothing plays.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class AudioClip;

class AudioSystem {
public:
    // Most one-shots that sound together; a new one beyond that takes over the oldest.
    static constexpr int kMaxOneShots = 24;

    static AudioSystem& Get();

    // Opens the default device; false (and silent from then on) when there is none. Called on first use, so
    // calling it is only needed to choose the moment. Harmless when already open.
    bool Open();
    // Runs without a device, as when there is none (tests, a no-sound option).
    void OpenSilent();
    // Stops everything and closes the device; the next use opens it again.
    void Close();
    bool Available() const { return _context != nullptr; }
    // Bumped every time the device is opened or closed: buffers and sources of an earlier session are gone.
    uint64_t Generation() const { return _generation; }

    void SetMuted(bool muted);
    bool Muted() const { return _muted; }
    // 0..1, applied to everything on top of each source's own volume.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }

    // The listener stands at the camera; positioned sounds pan and fade with their distance to it.
    void SetListenerPosition(Vec2 position);
    Vec2 ListenerPosition() const { return _listener; }
    // Full volume up to `reference` world units from the listener, fading linearly to silence at `maximum`.
    void SetDistanceRange(float reference, float maximum);

    // Plays `clip` once at the listener, or at a world position. Volume 0..1, pitch > 0 (1 = as recorded).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.f, float pitch = 1.f);
    void PlayOneShotAt(const std::shared_ptr<AudioClip>& clip, Vec2 position, float volume = 1.f, float pitch = 1.f);
    // One-shots still sounding (0 without a device).
    int PlayingOneShots();

    // For AudioSource and AudioClip.
    unsigned CreateSource();
    void DeleteSource(unsigned source);
    static float SanitizeVolume(float v);
    static float SanitizePitch(float p);

private:
    AudioSystem() = default;
    ~AudioSystem();
    struct Voice {
        unsigned Source = 0;
        std::shared_ptr<AudioClip> Clip;  // kept alive while it sounds
        uint64_t Started = 0;
    };
    void EnsureOpen();
    void Play(const std::shared_ptr<AudioClip>& clip, bool positioned, Vec2 position, float volume, float pitch);
    void ApplyListenerGain();
    void ReapVoices();

    void* _device = nullptr;   // ALCdevice (kept opaque: its type differs between OpenAL headers)
    void* _context = nullptr;  // ALCcontext
    bool _tried = false;       // opened once already (a missing device is not probed again every call)
    bool _muted = false;
    float _masterVolume = 1.f;
    Vec2 _listener;
    float _reference = 15.f, _maximum = 60.f;
    uint64_t _generation = 1;
    uint64_t _voiceCounter = 0;
    std::vector<Voice> _voices;
};

}  // namespace engine
