// A sound on a scene object: a clip with volume, pitch and looping that plays and stops on request.
#pragma once
#include <memory>

#include "engine/scene/component.hpp"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : _clip(std::move(clip)) {}

    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // 0..1; non-finite values are ignored.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Playback speed and pitch together, > 0 (1 = as recorded); clamped to a sane range.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // Positioned at its object in the world (panned and faded by distance to the listener); off by default.
    void SetSpatial(bool spatial);
    bool Spatial() const { return _spatial; }
    bool PlayOnStart = false;

    // Plays from the start (restarts when already playing). Nothing happens without a clip.
    void Play();
    void Stop();
    // True from Play until Stop, or until a non-looping clip reaches its end. Without a device the source still
    // keeps time, so game logic waiting for a sound to end behaves the same.
    bool IsPlaying() const;

    void OnAwake() override;
    void OnStart() override;
    void Tick(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool EnsureSource();
    void ApplySettings();
    void ReleaseSource();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _loop = false;
    bool _spatial = false;
    bool _attached = false;  // added to an object (its transform can be read)
    unsigned _source = 0;
    uint64_t _sourceGeneration = 0;
    // The clock of a source with no device: seconds of the clip played so far.
    bool _playing = false;
    double _played = 0;
};

}  // namespace engine
