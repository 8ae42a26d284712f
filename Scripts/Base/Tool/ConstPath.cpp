#include "Scripts/Base/Tool/ConstPath.h"

#include <mutex>
#include <utility>

#include "Platform/App/Application.h"

using Platform::App::Application;

namespace {

// A path that any caller may replace.
class Settable {
public:
    explicit Settable(std::string value) : value_(std::move(value)) {}
    std::string Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::string value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    std::string value_;
};

}  // namespace

// Members in the order of computation; each initialiser may use the ones above it.
struct ConstPath::Paths {
    const std::string writeRootDir = Application::persistentDataPath().string() + "/";
    const std::string resourceDir = Application::persistentDataPath().string() + "/";
    const std::string fileRootDir = resourceDir + std::string(RootRes);
    Settable streamAssetsDir{Application::streamingAssetsPath().string() + "/"};
    // Joined with the platform's separator, then a backslash whatever the platform.
    Settable baseDir{(Application::temporaryCachePath() / Application::productName()).string() + "\\"};
    const std::string audioDir = fileRootDir + "Audio/";
    const std::string baseMusicDir = "Res/Audio/BaseMusic/Music/";
    const std::string basePrvwDir = "Res/Audio/BaseMusic/Prvw/";
    const std::string commonMusicDir = "Res/Audio/BaseMusic/Lesson/";
    const std::string hotfixMusicDir = "Res/Audio/HotfixMusic/Music/";
    const std::string musicDataDir = "Res/Audio/MusicData/";
    const std::string hotfixPrvwDir = "Res/Audio/HotfixMusic/Prvw/";
    const std::string defaultMusicDir = "Res/Audio/Default_Music/";
    const std::string resourcesSoundEff = "Res/Audio/Sound/";
    const std::string musicCoverDir = "Res/UI/MusicIcon/Texture/";
    Settable saveSongDir{audioDir + "Music/"};
    Settable gridLineDir{"Res/Editor/Prefab/Lines/"};
    Settable gameDir{"Res/Game/"};
    Settable gameWithoutRes{"Game/"};
    Settable keyNoteEffDir{"Res/Game/KeyNode/Effect/"};
    Settable keyNoteMaterialDir{"Res/Game/KeyNode/Mat/"};
    Settable backgroundMatDir{"Res/Game/Background/Mat/"};
    Settable editorDir{"Res/Editor/"};
    Settable editorPrefabDir{editorDir.Get() + "Prefab/"};
    // Save::SAVE_DIR + "Debug", spelled out so neither class waits on the other.
    const std::string saveDebugPath = resourceDir + "Save/" + "Debug";
};

ConstPath::Paths& ConstPath::Computed() {
    static Paths paths;
    return paths;
}

const std::string& ConstPath::WriteRootDir() { return Computed().writeRootDir; }
const std::string& ConstPath::RESOURCE_DIR() { return Computed().resourceDir; }
const std::string& ConstPath::FileRootDir() { return Computed().fileRootDir; }
std::string ConstPath::STREAM_ASSETS_DIR() { return Computed().streamAssetsDir.Get(); }
void ConstPath::SetSTREAM_ASSETS_DIR(std::string value) { Computed().streamAssetsDir.Set(std::move(value)); }
std::string ConstPath::BASE_DIR() { return Computed().baseDir.Get(); }
void ConstPath::SetBASE_DIR(std::string value) { Computed().baseDir.Set(std::move(value)); }
const std::string& ConstPath::AudioDir() { return Computed().audioDir; }
const std::string& ConstPath::BaseMusicDir() { return Computed().baseMusicDir; }
const std::string& ConstPath::BasePrvwDir() { return Computed().basePrvwDir; }
const std::string& ConstPath::CommonMusicDir() { return Computed().commonMusicDir; }
const std::string& ConstPath::HotfixMusicDir() { return Computed().hotfixMusicDir; }
const std::string& ConstPath::MusicDataDir() { return Computed().musicDataDir; }
const std::string& ConstPath::HotfixPrvwDir() { return Computed().hotfixPrvwDir; }
const std::string& ConstPath::DefaultMusicDir() { return Computed().defaultMusicDir; }
const std::string& ConstPath::ResourcesSoundEff() { return Computed().resourcesSoundEff; }
const std::string& ConstPath::MusicCoverDir() { return Computed().musicCoverDir; }
std::string ConstPath::SaveSongDir() { return Computed().saveSongDir.Get(); }
void ConstPath::SetSaveSongDir(std::string value) { Computed().saveSongDir.Set(std::move(value)); }
std::string ConstPath::GridLineDir() { return Computed().gridLineDir.Get(); }
void ConstPath::SetGridLineDir(std::string value) { Computed().gridLineDir.Set(std::move(value)); }
std::string ConstPath::GameDir() { return Computed().gameDir.Get(); }
void ConstPath::SetGameDir(std::string value) { Computed().gameDir.Set(std::move(value)); }
std::string ConstPath::GameWithoutRes() { return Computed().gameWithoutRes.Get(); }
void ConstPath::SetGameWithoutRes(std::string value) { Computed().gameWithoutRes.Set(std::move(value)); }
std::string ConstPath::KeyNoteEffDir() { return Computed().keyNoteEffDir.Get(); }
void ConstPath::SetKeyNoteEffDir(std::string value) { Computed().keyNoteEffDir.Set(std::move(value)); }
std::string ConstPath::KeyNoteMaterialDir() { return Computed().keyNoteMaterialDir.Get(); }
void ConstPath::SetKeyNoteMaterialDir(std::string value) { Computed().keyNoteMaterialDir.Set(std::move(value)); }
std::string ConstPath::BackgroundMatDir() { return Computed().backgroundMatDir.Get(); }
void ConstPath::SetBackgroundMatDir(std::string value) { Computed().backgroundMatDir.Set(std::move(value)); }
std::string ConstPath::EditorDir() { return Computed().editorDir.Get(); }
void ConstPath::SetEditorDir(std::string value) { Computed().editorDir.Set(std::move(value)); }
std::string ConstPath::EditorPrefabDir() { return Computed().editorPrefabDir.Get(); }
void ConstPath::SetEditorPrefabDir(std::string value) { Computed().editorPrefabDir.Set(std::move(value)); }
const std::string& ConstPath::SaveDebugPath() { return Computed().saveDebugPath; }

const std::string& ConstPath::Save::SAVE_DIR() {
    static const std::string folder = ConstPath::RESOURCE_DIR() + "Save/";
    return folder;
}
