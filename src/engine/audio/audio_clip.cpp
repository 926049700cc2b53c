/*
 * Holds a sound as 16-bit mono or stereo samples and hands it to OpenAL on demand. Load decodes a
 * file and FromSamples takes ready samples; both return null instead of an unusable clip. Buffer
 * uploads on first use and keeps the result for as long as the audio device's generation stays the
 * same, so a clip can be loaded without a device and survives one being reopened.
 */
#include "engine/audio/audio_clip.hpp"

#include <AL/al.h>
#include <sndfile.h>

#include <limits>

#include "engine/audio/audio_system.hpp"

namespace engine {

namespace {
struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name)
    : _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate), _name(std::move(name)) {}

AudioClip::~AudioClip() { ReleaseBuffer(); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "sound '" + name + "': no such file";
        return nullptr;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> snd(sf_open(name.c_str(), SFM_READ, &info));
    if (!snd) {
        error = "sound '" + name + "': " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
        error = "sound '" + name + "': no samples";
        return nullptr;
    }
    // Checked from the header before anything is allocated, so an overlong file costs no memory.
    if (double(info.frames) / info.samplerate > kMaxSeconds) {
        error = "sound '" + name + "': longer than " + std::to_string(int(kMaxSeconds)) + " seconds";
        return nullptr;
    }
    // Normalised float reading converts any sample format; clipping guards against float files above full scale.
    sf_command(snd.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<short> raw(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_short(snd.get(), raw.data(), info.frames);
    if (got <= 0) {
        error = "sound '" + name + "': cannot decode: " + sf_strerror(snd.get());
        return nullptr;
    }
    // The decoder may deliver fewer frames than the header promised; the silent tail is cut off.
    raw.resize(size_t(got) * size_t(info.channels));

    int channels = info.channels;
    std::vector<int16_t> samples;
    if (channels <= 2) {
        samples.assign(raw.begin(), raw.end());
    } else {
        samples.resize(size_t(got));
        for (sf_count_t f = 0; f < got; ++f) {
            // More than two channels are averaged to mono. The sum is an int because it can leave
            // the 16-bit range: 30000, 20000 and 10000 add up to 60000, and the mean 20000 fits
            // again.
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += raw[size_t(f) * size_t(channels) + size_t(c)];
            samples[size_t(f)] = int16_t(sum / channels);
        }
        channels = 1;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(samples), channels, info.samplerate, file.filename().string()));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels, int sampleRate,
                                                  std::string name) {
    // Each frame must be complete: 7 samples in stereo are refused.
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.empty() ||
        interleaved.size() % size_t(channels) != 0)
        return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(interleaved), channels, sampleRate, std::move(name)));
}

// Returns the OpenAL buffer, or 0 when the device is closed, the data is too large or OpenAL
// fails. A failure is not remembered, so the next call tries again.
unsigned AudioClip::Buffer() {
    AudioSystem& sys = AudioSystem::Get();
    if (!sys.Open()) return 0;
    if (_buffer && _bufferGeneration == sys.Generation()) return _buffer;
    _buffer = 0;  // a buffer of a closed device is gone with it
    if (_samples.size() * sizeof(int16_t) > size_t(std::numeric_limits<ALsizei>::max())) return 0;
    // Clears an older error, which the check below would otherwise take for its own.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
                 ALsizei(_samples.size() * sizeof(int16_t)), _sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    _buffer = b;
    _bufferGeneration = sys.Generation();
    return _buffer;
}

void AudioClip::ReleaseBuffer() {
    if (!_buffer) return;
    AudioSystem& sys = AudioSystem::Get();
    // With the device gone or reopened the stored id is no longer ours and might name another
    // clip's buffer, so it is only forgotten.
    if (sys.Available() && _bufferGeneration == sys.Generation()) {
        ALuint b = _buffer;
        alDeleteBuffers(1, &b);
        alGetError();  // still attached somewhere: OpenAL refuses and the device frees it on close
    }
    _buffer = 0;
}

}  // namespace engine
