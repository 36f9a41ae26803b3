#pragma once
// What the media player's tests share: the generated samples, a player on a
// tool bar of a shown form, a folder for files of the test's own, and waiting
// on the back end's events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/ToolBar.h"
#include "platform/shell/MediaPlayer.h"
#include "testing/TempFolder.h"

// A generated sample by name (Melody.wav, Tune.mid, Ball.avi).
inline std::filesystem::path Sample(const char* name) {
    const char* folder = std::getenv("DESKLAB_MEDIA_DIR");
    return std::filesystem::path(folder ? folder : "media") / name;
}

inline std::vector<char> BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Runs the loop, sleeping until events come, until `done` holds.
inline void WaitUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

class MediaFixture : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(400, 60);
        bar = new TToolBar(form);
        bar->SetParent(form);
        bar->SetAlign(alTop);
        bar->SetIndent(133);
        player = new TMediaPlayer(form);
        player->SetBounds(0, 0, 197, 24);
        player->SetParent(bar);
        player->SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
        player->OnNotify = [this](TObject*) { ++ends; };
        form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { Free(form); }

    void Open(const std::filesystem::path& path) {
        player->SetFileName(path.string());
        player->Open();
    }
    void PlayToTheEnd() {
        const int before = ends;
        player->Play();
        WaitUntil([&] { return ends > before; });
    }

    TempFolder folder{"media"};
    TForm* form = nullptr;
    TToolBar* bar = nullptr;
    TMediaPlayer* player = nullptr;
    int ends = 0;
};
