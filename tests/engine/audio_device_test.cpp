/*
 * Follows sound from AudioSource calls to finished samples. Most tests drive a MixingAudioDevice
 * by hand: a stepped frame hands the queued calls to the mixer, and Render then pulls buffers from
 * it. Constant clips turn the expected output into simple products and sums of gains. The last two
 * tests run the SDL backend instead, on drivers picked through environment variables that must be
 * set before the device is created.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixingAudioDevice.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio_test_helpers.h"

namespace siphon {
namespace {

using test::ConstantClip;

// The whole path a player hears, with the test as the output: sources →
// the frame's queue → the mixer → samples.
struct MixingApp {
    // Members are built in this order and destroyed in reverse: the guard outlives the
    // application, and the application must exist before the device is added to it.
    test::ListenerVolumeGuard listener;
    Application app;
    // The application owns the device; this pointer is valid as long as app is.
    MixingAudioDevice* device = app.AddService(std::make_unique<MixingAudioDevice>());
    // 1024 stereo frames, left and right interleaved.
    std::vector<float> buffer = std::vector<float>(2 * 1024);

    // Changes made on a source need this step before Pull() can show them.
    void Frame() { app.Step(Application::kHeadlessFrameTime); }
    /// One output buffer; returns its last left sample, where every glide has settled.
    float Pull() {
        device->Render(buffer.data(), 1024);
        return buffer[2 * 1023];
    }
    /// Two buffers, so that a change has fully landed.
    float Settled() {
        Pull();
        return Pull();
    }
};

// Sets the source up but does not start it. An Application must already exist when this is called.
AudioSource* LoopingSource(std::shared_ptr<const AudioClip> clip) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    return source;
}

TEST(AudioDevice, HeadlessFactoryGivesTheNullBackend) {
    auto device = CreateAudioDevice(true);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->BackendName(), "null");
    // The instance pointer follows the device's lifetime: set on creation and cleared again by the
    // reset below.
    EXPECT_EQ(AudioDevice::Instance(), device.get());
    device.reset();
    EXPECT_EQ(AudioDevice::Instance(), nullptr);
}

TEST(AudioDevice, CallsReachTheMixerAtTheEndOfTheFrame) {
    MixingApp m;
    auto* source = LoopingSource(ConstantClip("hum", 0.1f, 0.5f));
    source->volume = 0.5f;
    source->Play();
    EXPECT_EQ(m.Pull(), 0.0f) << "nothing sounds before the frame ends";
    m.Frame();
    // Clip level 0.5 times source volume 0.5.
    EXPECT_FLOAT_EQ(m.Pull(), 0.25f);
    source->PlayOneShot(ConstantClip("blip", 1.0f, 0.5f), 0.5f);
    m.Frame();
    // The one-shot gives 0.5 × 0.5 (source) × 0.5 (its own scale) = 0.125 on top of the loop's
    // 0.25.
    EXPECT_FLOAT_EQ(m.Pull(), 0.25f + 0.125f) << "the one-shot plays over the loop";
    EXPECT_EQ(m.device->activeVoices(), 2);
}

TEST(AudioDevice, VolumeAndMuteChangesApplyToSoundsAlreadyPlaying) {
    MixingApp m;
    auto* source = LoopingSource(ConstantClip("hum", 0.1f, 0.5f));
    source->Play();
    m.Frame();
    EXPECT_FLOAT_EQ(m.Settled(), 0.5f);
    source->volume = 0.2f;
    m.Frame();
    EXPECT_FLOAT_EQ(m.Settled(), 0.1f);
    source->mute = true;
    m.Frame();
    EXPECT_EQ(m.Settled(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "mute silences without stopping";
    source->mute = false;
    m.Frame();
    // Back to 0.5 × 0.2, so muting left the source's volume untouched.
    EXPECT_FLOAT_EQ(m.Settled(), 0.1f);
}

TEST(AudioDevice, ListenerVolumeZeroMutesLoopsAlreadyPlaying) {
    MixingApp m;
    LoopingSource(ConstantClip("music", 0.1f, 0.3f))->Play();
    LoopingSource(ConstantClip("suction", 0.1f, 0.2f))->Play();
    m.Frame();
    EXPECT_FLOAT_EQ(m.Settled(), 0.5f);
    // Unlike changes on a source, the listener volume needs no Frame(): the next Render already
    // uses it.
    AudioListener::SetVolume(0.0f);
    m.Pull();  // glides down over the first few milliseconds
    // kRampFrames counts stereo frames, hence the factor of two into the interleaved buffer.
    for (std::size_t i = 2 * Mixer::kRampFrames; i < m.buffer.size(); ++i)
        ASSERT_EQ(m.buffer[i], 0.0f);
    m.Pull();
    for (float s : m.buffer) ASSERT_EQ(s, 0.0f);
    AudioListener::SetVolume(1.0f);
    EXPECT_FLOAT_EQ(m.Settled(), 0.5f) << "the loops kept playing underneath";
}

enum class Removal { Deactivate, Destroy, Stop };

class AudioDeviceRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(AudioDeviceRemoval, SourceFallsSilentAndItsVoicesAreFreed) {
    MixingApp m;
    auto* source = LoopingSource(ConstantClip("suction", 0.1f, 0.5f));
    source->Play();
    // Lasts three seconds, far longer than the few buffers pulled here, so silence at the end
    // comes from the removal and not from the clip running out.
    source->PlayOneShot(ConstantClip("fuse", 3.0f, 0.25f));
    m.Frame();
    // Loop 0.5 plus one-shot 0.25: both sound before the removal.
    EXPECT_FLOAT_EQ(m.Settled(), 0.75f);
    switch (GetParam()) {
        case Removal::Deactivate:
            source->gameObject()->SetActive(false);
            break;
        case Removal::Destroy:
            World::Get().Destroy(source->gameObject());
            break;
        case Removal::Stop:
            source->Stop();
            break;
    }
    // Carries the removal to the mixer, whichever way was taken; the buffers pulled next let the
    // voices fade and be freed.
    m.Frame();
    EXPECT_EQ(m.Settled(), 0.0f);
    EXPECT_EQ(m.device->activeVoices(), 0);
}

std::string RemovalName(const ::testing::TestParamInfo<Removal>& info) {
    switch (info.param) {
        case Removal::Deactivate:
            return "Deactivate";
        case Removal::Destroy:
            return "Destroy";
        case Removal::Stop:
            return "Stop";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about a missing enumerator.
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioDeviceRemoval,
                         ::testing::Values(Removal::Deactivate, Removal::Destroy, Removal::Stop),
                         RemovalName);

TEST(AudioDevice, PausedSourceAndPausedOutputHoldTheirSound) {
    MixingApp m;
    auto* source = LoopingSource(ConstantClip("music", 0.1f, 0.5f));
    source->Play();
    m.Frame();
    source->Pause();
    m.Frame();
    EXPECT_EQ(m.Settled(), 0.0f);
    source->UnPause();
    m.Frame();
    EXPECT_FLOAT_EQ(m.Settled(), 0.5f);
    // Pausing the device acts on the output itself, so no Frame() stands between these calls and
    // their effect, unlike Pause() on the source above.
    m.device->SetPaused(true);
    EXPECT_EQ(m.Pull(), 0.0f);
    m.device->SetPaused(false);
    EXPECT_FLOAT_EQ(m.Pull(), 0.5f);
}

// Sets an environment variable for one test and restores it after.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // Copied into a string, because the pointer from getenv may go stale once setenv changes
        // the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        // No saved value means the variable did not exist, so it is removed and not set to
        // something.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Not copied, so the name must outlive this object; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioDevice, SdlBackendOnTheDummyDriverPlaysAFewFrames) {
    // SDL reads this when audio is opened, so it comes before CreateAudioDevice. Being declared
    // before app, it is also restored after app is gone.
    ScopedVariable dummy("SDL_AUDIODRIVER", "dummy");
    test::ListenerVolumeGuard listener;
    RegisterSynthClips();
    Application app(false);
    auto* device = app.AddService(CreateAudioDevice(false));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->BackendName(), "sdl:dummy");

    auto* music = LoopingSource(AudioClips::Get("music"));
    music->volume = 0.5f;
    music->Play();
    for (int frame = 0; frame < 6; ++frame) {
        if (frame % 2 == 0) music->PlayOneShot(AudioClips::Get("click"), 0.25f);
        app.Step(Application::kHeadlessFrameTime);
        SDL_Delay(10);  // lets the driver's thread pull a buffer or two meanwhile
    }
    auto* mixing = dynamic_cast<MixingAudioDevice*>(device);
    ASSERT_NE(mixing, nullptr);
    // The loop is certain to be there; how many clicks are still sounding depends on how much the
    // driver's thread has pulled.
    EXPECT_GE(mixing->activeVoices(), 1);
    music->Stop();
    app.Step(Application::kHeadlessFrameTime);
}

// SDL's disk driver writes what the device is fed to a file: the bytes that
// would reach a speaker, checked from end to end.
TEST(AudioDevice, SdlBackendFeedsTheMixToTheDriver) {
    // 8192 floats, which is 4096 stereo frames.
    constexpr std::size_t kWantedFloats = 4u * 2048u;
    const std::string file =
        (std::filesystem::path(::testing::TempDir()) / "siphon-audio-disk.raw").string();
    // Bytes left by an earlier run must not satisfy the wait below.
    std::filesystem::remove(file);
    ScopedVariable disk("SDL_AUDIODRIVER", "disk");
    ScopedVariable path("SDL_DISKAUDIOFILE", file);
    ScopedVariable pace("SDL_DISKAUDIODELAY", "2");  // ms per buffer, so the test stays short
    test::ListenerVolumeGuard listener;
    {
        // The inner scope ends the application and its device before the file is read, so nothing
        // is still writing to it.
        Application app(false);
        auto* device = app.AddService(CreateAudioDevice(false));
        ASSERT_EQ(device->BackendName(), "sdl:disk");
        auto* source = LoopingSource(ConstantClip("dc", 0.1f, 0.5f));
        source->volume = 0.5f;
        source->Play();
        app.Step(Application::kHeadlessFrameTime);
        // The driver's thread writes a buffer every few milliseconds; on a loaded machine it
        // may get the processor late, so wait for the bytes (up to a generous limit), not
        // for a fixed time.
        const std::uintmax_t enough = 2u * kWantedFloats * sizeof(float);
        for (int waited = 0; waited < 20000; waited += 10) {
            std::error_code ignored;
            // The file may not exist yet. On error file_size returns the largest possible value,
            // which would pass the comparison, so the error code has to be checked as well. If the
            // limit runs out, the size assertion below fails.
            if (std::filesystem::file_size(file, ignored) >= enough && !ignored) break;
            SDL_Delay(10);
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> written;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
    ASSERT_GT(written.size(), kWantedFloats) << "several buffers of stereo float";
    // Silence until the frame that started the loop, then the loop at its volume on both sides.
    auto firstSound =
        std::find_if(written.begin(), written.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(firstSound, written.end());
    // Samples alternate left and right, so a left sample has an even index.
    EXPECT_EQ((firstSound - written.begin()) % 2, 0) << "left comes first";
    // The very first sound is already at 0.5 × 0.5, so a new voice starts at its full gain without
    // gliding up.
    EXPECT_FLOAT_EQ(*firstSound, 0.25f);
    // The last float is a right sample and the one before it a left.
    EXPECT_FLOAT_EQ(written.back(), 0.25f);
    EXPECT_FLOAT_EQ(written[written.size() - 2], 0.25f);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace siphon
