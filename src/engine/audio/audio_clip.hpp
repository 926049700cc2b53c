// A decoded sound (WAV, OGG and whatever else libsndfile reads), kept as 16-bit PCM and uploaded to the audio
// device on first use.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Longer files are refused: the game's clips are effects and short loops, and a multi-minute file decoded
    // into memory is almost certainly a mistake.
    static constexpr double kMaxSeconds = 600.0;

    // Decodes the file; on failure returns nothing and sets `error` to a line naming the file and the reason.
    // More than two channels are mixed down to mono.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& error);
    // A clip made in code (tests, generated tones). `interleaved` holds frames × channels samples; channels 1 or 2.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels, int sampleRate,
                                                  std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    int64_t Frames() const { return int64_t(_samples.size()) / _channels; }
    float Duration() const { return float(double(Frames()) / double(_sampleRate)); }
    const std::vector<int16_t>& Samples() const { return _samples; }

    // The device buffer, uploaded on first call; 0 when there is no audio device.
    unsigned Buffer();

private:
    AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name);
    void ReleaseBuffer();

    std::vector<int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
    std::string _name;
    unsigned _buffer = 0;
    uint64_t _bufferGeneration = 0;  // the device session the buffer belongs to
};

}  // namespace engine
