// Without GStreamer's MIDI synthesiser, a MIDI file is refused naming it.
// GStreamer reads where its plug-ins lie once a process, so this test has a
// process of its own, with a registry of its own over every installed
// plug-in but the fluidsynth one.
#include "platform/shell/test/MediaFixture.h"

namespace {
const char* const kSynthesiserPlugin = "libgstfluidsynthmidi.so";

class NoSynthesiser : public MediaFixture {
protected:
    void SetUp() override {
        const std::filesystem::path installed = std::getenv("DESKLAB_GST_PLUGINS_DIR");
        std::filesystem::create_directory(plugins / "lib");
        for (const auto& entry : std::filesystem::directory_iterator(installed))
            if (entry.path().filename() != kSynthesiserPlugin)
                std::filesystem::create_symlink(entry.path(), plugins / "lib" / entry.path().filename());
        setenv("GST_PLUGIN_SYSTEM_PATH_1_0", (plugins / "lib").c_str(), 1);
        setenv("GST_REGISTRY_1_0", (plugins / "registry.bin").c_str(), 1);
        unsetenv("GST_PLUGIN_PATH_1_0");
        unsetenv("GST_PLUGIN_PATH");
        MediaFixture::SetUp();
    }
    TempFolder plugins{"gst-plugins"};
};

TEST_F(NoSynthesiser, AMidiFileIsRefusedNamingTheMissingSynthesiser) {
    player->SetFileName(Sample("Tune.mid").string());
    try {
        player->Open();
        FAIL() << "opened without a synthesiser";
    } catch (const EMCIDeviceError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(Sample("Tune.mid").string()), std::string::npos) << message;
        EXPECT_NE(message.find("не установлен синтезатор MIDI"), std::string::npos) << message;
    }
    EXPECT_EQ(player->Mode(), mpNotReady);

    // The rest of GStreamer is there: a waveform still plays.
    Open(Sample("Melody.wav"));
    PlayToTheEnd();
    EXPECT_EQ(player->Mode(), mpStopped);
}
}  // namespace
