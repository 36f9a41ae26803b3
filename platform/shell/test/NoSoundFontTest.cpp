// Without a sound font, a MIDI file is refused with the reason and where the
// font was looked for. The synthesiser reads XDG_DATA_DIRS once a process,
// so this test has a process of its own that points it at an empty folder
// before any player exists.
#include "platform/shell/SoundFonts.h"
#include "platform/shell/test/MediaFixture.h"

namespace {
class NoSoundFont : public MediaFixture {
protected:
    void SetUp() override {
        setenv("XDG_DATA_DIRS", empty.Path().c_str(), 1);
        MediaFixture::SetUp();
    }
    TempFolder empty{"no-sound-fonts"};
};

TEST_F(NoSoundFont, AMidiFileIsRefusedNamingTheMissingSoundFont) {
    ASSERT_FALSE(SoundFontInstalled());
    player->SetFileName(Sample("Tune.mid").string());
    try {
        player->Open();
        FAIL() << "opened without a sound font";
    } catch (const EMCIDeviceError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(Sample("Tune.mid").string()), std::string::npos) << message;
        EXPECT_NE(message.find("не установлен звуковой шрифт General MIDI"), std::string::npos) << message;
        EXPECT_NE(message.find((empty.Path() / "sounds/sf2").string()), std::string::npos) << message;
    }
    EXPECT_EQ(player->Mode(), mpNotReady);

    // The look-up follows the variable: a font put there is found.
    std::filesystem::create_directories(empty / "sounds/sf2");
    std::ofstream(empty / "sounds/sf2/Any.sf2") << "a font";
    EXPECT_TRUE(SoundFontInstalled());
}
}  // namespace
