// Clips decoded from files written here (WAV, OGG), sources playing and stopping with or without a device,
// and harmless handling of bad files and bad values.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "../../support/temp_dir.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The running test's own folder (see AudioTest), so parallel test runs do not share files.
fs::path g_files;
// Valid only while a test runs: SetUp fills g_files and TearDown clears it, so a call at any other
// time gives a path relative to the working directory.
fs::path TempFile(const std::string& name) { return g_files / name; }

// A 16-bit PCM WAV written byte by byte (not through libsndfile, so reading is checked against an independent
// writer): a 440 Hz tone.
fs::path WriteWav(const std::string& name, int channels, int rate, float seconds) {
    // The cast drops any part of a frame: 22050 Hz for 0.5 s gives 11025 frames, and 44100 Hz for
    // 0.25 s gives 11025 as well.
    const auto frames = uint32_t(rate * seconds);
    std::vector<int16_t> data(size_t(frames) * size_t(channels));
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            data[f * size_t(channels) + size_t(c)] = int16_t(8000 * std::sin(2 * 3.14159265 * 440 * f / rate));
    const fs::path file = TempFile(name);
    std::ofstream out(file, std::ios::binary);
    // The integers are written as they lie in memory. WAV fields are little-endian, so this writer
    // relies on a little-endian host, for the header as for the samples below.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample, counted over all channels: 11025 mono frames are 22050 bytes, the same
    // frames in stereo 44100.
    const uint32_t bytes = uint32_t(data.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header, then the samples. A change to the header must change the 36 too.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Length of the plain PCM format block, the six fields from the format tag to the bits per
    // sample. The 1 after it is the tag for PCM.
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4. Both must
    // agree with the channel count and the 16 bits written here.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(bytes));
    // The stream is closed as the function returns, so the caller can open a file whose bytes are
    // all written.
    return file;
}

// Gives each test a quiet log, a fresh clock and a folder of its own. The clock, the log and the
// audio system are shared by the whole process, so what one test leaves in them would reach the
// next.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The clock is shared by the application, so time advanced by an earlier test must not
        // carry over into this one.
        Time() = Clock{};
        g_files = _files.Path();
    }
    void TearDown() override {
        // Runs even when an ASSERT left the test body early. Some tests never open the system or
        // have closed it already, so Close has to accept both.
        AudioSystem::Get().Close();
        g_files.clear();
    }
    // Advances the application clock (sources keep time on unscaled time) and ticks the scene.
    void Run(Scene& scene, float seconds) {
        // Steps of a sixtieth run until their sum reaches the asked time, so the scene advances by
        // at least that long, rounded up to a whole step.
        for (float t = 0; t < seconds; t += 1.f / 60.f) {
            // The clock moves first, because Tick is handed the DeltaTime of this very step.
            Time().Advance(1.f / 60.f, 0);
            scene.StartPending();
            scene.Tick(Time().DeltaTime);
        }
    }

private:
    // googletest builds a new fixture object for each test, so this folder lives exactly as long
    // as one test; g_files only holds a copy of its path.
    support::TempDir _files{"audio"};
};

TEST_F(AudioTest, LoadsWavFilesOfEitherChannelCount) {
    struct Case {
        int channels, rate;
        float seconds;
    };
    // Both cases hold 11025 frames, but the stereo one has twice the samples. A duration worked
    // out from samples instead of frames would give 0.5 s for it and fail. The second case
    // overwrites the first one's file.
    for (auto c : {Case{1, 22050, 0.5f}, Case{2, 44100, 0.25f}}) {
        const fs::path file = WriteWav("tone.wav", c.channels, c.rate, c.seconds);
        std::string error;
        auto clip = AudioClip::Load(file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_NEAR(clip->Duration(), c.seconds, 1e-3);
        EXPECT_EQ(clip->Name(), file.filename().string());
        // The samples are the tone that was written, not silence or noise.
        EXPECT_EQ(clip->Samples()[0], 0);
        // A quarter of a 440 Hz period is 1/1760 s, where the sine peaks near 8000. Integer
        // division comes first, so the index stays on a frame's first channel: 22050 / 1760 * 1 =
        // 12, and 44100 / 1760 * 2 = 25 * 2 = 50. Frame 12 is slightly before the peak, at about
        // 7982, hence the tolerance.
        EXPECT_NEAR(clip->Samples()[size_t(c.rate / 1760 * c.channels)], 8000, 60);  // a quarter period in
    }
}

// Writes the tone through libsndfile, as Vorbis cannot simply be laid out by hand. Vorbis is
// lossy, so the length is checked and the sample values are not.
TEST_F(AudioTest, LoadsOggVorbis) {
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 22050;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (!sf_format_check(&info)) GTEST_SKIP() << "libsndfile without Vorbis";
    const fs::path file = TempFile("tone.ogg");
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    // There is no handle to ask after a failed open; with a null one libsndfile reports the error
    // of the open itself.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<short> data(11025);
    for (size_t i = 0; i < data.size(); ++i) data[i] = short(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / 22050));
    sf_writef_short(out, data.data(), sf_count_t(data.size()));
    // Closing finishes the encoded stream, so it has to come before Load reads the file.
    sf_close(out);
    std::string error;
    auto clip = AudioClip::Load(file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Duration(), 0.5f, 0.01f);
}

TEST_F(AudioTest, BadFilesGiveAClearErrorAndNoClip) {
    const fs::path text = TempFile("not_audio.wav");
    std::ofstream(text) << "this is not a sound";
    const fs::path empty = TempFile("empty.wav");
    // Opening the stream is what creates the file; nothing is written, so it stays at zero bytes.
    std::ofstream(empty, std::ios::binary).flush();
    const fs::path missing = TempFile("missing.wav");
    fs::remove(missing);
    // Four kinds of failure: wrong content, no content, no file, and a path that is a folder. Each
    // must return null and name the path in the error.
    for (const auto& file : {text, empty, missing, fs::temp_directory_path()}) {
        std::string error;
        EXPECT_EQ(AudioClip::Load(file, error), nullptr) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    // Three samples over two channels make one and a half frames, and a clip must hold whole ones.
    // It must also have samples and a rate above zero, as the next two calls show.
    EXPECT_EQ(AudioClip::FromSamples({1, 2, 3}, 2, 44100, "odd"), nullptr) << "half a stereo frame";
    EXPECT_EQ(AudioClip::FromSamples({}, 1, 44100, "empty"), nullptr);
    EXPECT_EQ(AudioClip::FromSamples({1, 2}, 1, 0, "no rate"), nullptr);
}

// Play, stop, looping and the end of a clip, with the device the machine has (the null driver in tests, or none)
// and with no device at all.
TEST_F(AudioTest, SourcesPlayStopAndEndWithOrWithoutADevice) {
    // One pass with the device and one without. Each pass closes the system at its end, so the
    // next one opens it afresh.
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "no device" : "default device");
        if (silent)
            AudioSystem::Get().OpenSilent();
        else
            AudioSystem::Get().Open();
        // The other pass makes no claim about Available, because the machine may have no device to
        // open.
        if (silent) {
            EXPECT_FALSE(AudioSystem::Get().Available());
        }

        std::string error;
        // Two seconds is long enough that the clip does not run out during the checks of Play and
        // Stop.
        auto longClip = AudioClip::Load(WriteWav("long.wav", 1, 22050, 2.f), error);
        ASSERT_TRUE(longClip) << error;
        Scene scene("audio");
        auto& src = scene.CreateEntity("engine").AddComponent<AudioSource>(longClip);
        EXPECT_FALSE(src.IsPlaying());
        src.Play();
        EXPECT_TRUE(src.IsPlaying());
        src.Stop();
        EXPECT_FALSE(src.IsPlaying());

        src.SetLoop(true);
        src.SetVolume(0.5f);
        src.SetPitch(2.5f);
        src.Play();
        EXPECT_TRUE(src.IsPlaying());
        src.Stop();

        // Silent sources keep time: a short one-shot clip ends by itself (scaled by its pitch).
        if (silent) {
            // 11025 samples at 22050 Hz last 0.5 s, and at pitch 2 they are over after 0.25 s. So
            // the source still plays after 0.1 s and has ended after 0.1 + 0.3 = 0.4 s.
            auto shortClip = AudioClip::FromSamples(std::vector<int16_t>(11025, 0), 1, 22050, "blip");
            auto& blip = scene.CreateEntity("blip").AddComponent<AudioSource>(shortClip);
            blip.SetPitch(2.f);
            blip.Play();
            Run(scene, 0.1f);
            EXPECT_TRUE(blip.IsPlaying());
            Run(scene, 0.3f);
            EXPECT_FALSE(blip.IsPlaying()) << "0.5 s of clip at double speed is over after 0.4 s";
            blip.SetLoop(true);
            blip.Play();
            // One second is about four rounds of the 0.25 s the clip takes, so only looping can
            // keep it playing.
            Run(scene, 1.f);
            EXPECT_TRUE(blip.IsPlaying());
        }

        // A disabled object stops its sounds; a source without a clip does nothing.
        src.Play();
        src.Owner().SetActive(false);
        EXPECT_FALSE(src.IsPlaying());
        auto& none = scene.CreateEntity("none").AddComponent<AudioSource>();
        none.Play();
        EXPECT_FALSE(none.IsPlaying());

        AudioSystem::Get().PlayOneShot(longClip, 0.8f);
        AudioSystem::Get().PlayOneShotAt(longClip, {3, 4});
        AudioSystem::Get().PlayOneShot(nullptr);
        // Without a device a one-shot leaves nothing behind to count. With one, the number depends
        // on the machine, so it is not checked.
        if (silent) {
            EXPECT_EQ(AudioSystem::Get().PlayingOneShots(), 0);
        }
        // The scene goes first, so its sources are destroyed while the audio system is still open.
        scene.Clear();
        AudioSystem::Get().Close();
    }
}

TEST_F(AudioTest, OutOfRangeAndNonFiniteSettingsAreKeptSane) {
    AudioSystem::Get().OpenSilent();
    Scene scene("audio");
    auto& src = scene.CreateEntity("s").AddComponent<AudioSource>();
    // Pairs of the value set and the value read back: volumes are clamped to 0..1. The last pair
    // leaves 0.25 in place, which the NaN check after the loop relies on.
    const std::pair<float, float> volumes[] = {{2.f, 1.f}, {-1.f, 0.f}, {0.25f, 0.25f}};
    for (auto [in, out] : volumes) {
        src.SetVolume(in);
        EXPECT_FLOAT_EQ(src.Volume(), out) << in;
    }
    src.SetVolume(NAN);
    EXPECT_FLOAT_EQ(src.Volume(), 0.25f) << "NaN is ignored";
    // The exact replacement is left open: pitch 0 has to become something positive, and infinity
    // something finite.
    src.SetPitch(0.f);
    EXPECT_GT(src.Pitch(), 0.f);
    src.SetPitch(INFINITY);
    EXPECT_TRUE(std::isfinite(src.Pitch()));

    AudioSystem& sys = AudioSystem::Get();
    sys.SetMasterVolume(NAN);
    // No test here sets a master volume, so 1 is the value from before the NaN, which must survive
    // it.
    EXPECT_FLOAT_EQ(sys.MasterVolume(), 1.f);
    sys.SetMuted(true);
    EXPECT_TRUE(sys.Muted());
    sys.SetMuted(false);
    sys.SetListenerPosition({NAN, 1});
    EXPECT_EQ(sys.ListenerPosition(), (Vec2{0, 0}));
    // Nothing is expected of the result; the test passes if an infinite position gets through the
    // call without a crash.
    sys.PlayOneShotAt(AudioClip::FromSamples({0, 0}, 1, 8000, "x"), {INFINITY, 0});
}

}  // namespace
}  // namespace engine
