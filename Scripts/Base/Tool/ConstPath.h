#pragma once
// ConstPath: the folder layout of the game's content. The constants are fixed;
// the computed paths are worked out once, at the first use of the class, from
// the application environment's folders (Platform::App::Application), in the
// order they are declared here; each path that names another one uses that
// one's value at that moment. Read-only paths never change afterwards; settable
// ones may be replaced by any caller (thread-safe; their getters return copies),
// which leaves the paths computed from them as they were.
//
// ConstPath::Save::SAVE_DIR is RESOURCE_DIR + "Save/" and SaveDebugPath that
// folder + "Debug", whichever class is used first.

#include <string>
#include <string_view>

class ConstPath {
public:
    ConstPath() = default;

    static constexpr std::string_view OnlyAB = "Assets/";
    static constexpr std::string_view OnlyHttpHotUpdate = "Assets/HttpUpdateAssets/";
    static constexpr std::string_view AssetsDir = "Assets/";
    static constexpr std::string_view ResourcesDir = "Assets/Resources/";
    static constexpr std::string_view RootRes = "Res/";
    static constexpr std::string_view ResourcesInRes = "Res/Resources/";
    static constexpr std::string_view SetupLua = "Res/Config/SetupCfg";
    static constexpr std::string_view ConfigLua = "Res/Config/Cfg";
    static constexpr std::string_view ExportWindowsDir = "Export/Windows/";

    // ---- computed at first use ----
    static const std::string& WriteRootDir();  // persistent data folder + "/"
    static const std::string& RESOURCE_DIR();  // the same folder, read a second time
    static const std::string& FileRootDir();   // RESOURCE_DIR + "Res/"
    static std::string STREAM_ASSETS_DIR();    // shipped-files folder + "/"
    static void SetSTREAM_ASSETS_DIR(std::string value);
    static std::string BASE_DIR();  // temporary-cache folder / product name, then one backslash
    static void SetBASE_DIR(std::string value);
    static const std::string& BaseMusicDir();
    static const std::string& BasePrvwDir();
    static const std::string& CommonMusicDir();
    static const std::string& HotfixMusicDir();
    static const std::string& MusicDataDir();
    static const std::string& HotfixPrvwDir();
    static const std::string& DefaultMusicDir();
    static const std::string& ResourcesSoundEff();
    static const std::string& MusicCoverDir();
    static std::string SaveSongDir();  // FileRootDir + "Audio/" + "Music/"
    static void SetSaveSongDir(std::string value);
    static std::string GridLineDir();
    static void SetGridLineDir(std::string value);
    static std::string GameDir();
    static void SetGameDir(std::string value);
    static std::string GameWithoutRes();
    static void SetGameWithoutRes(std::string value);
    static std::string KeyNoteEffDir();
    static void SetKeyNoteEffDir(std::string value);
    static std::string KeyNoteMaterialDir();
    static void SetKeyNoteMaterialDir(std::string value);
    static std::string BackgroundMatDir();
    static void SetBackgroundMatDir(std::string value);
    static std::string EditorDir();
    static void SetEditorDir(std::string value);
    static std::string EditorPrefabDir();  // EditorDir + "Prefab/" as it was at first use
    static void SetEditorPrefabDir(std::string value);
    static const std::string& SaveDebugPath();  // Save::SAVE_DIR + "Debug"

    static constexpr std::string_view EffectDir = "Res/Game/Effect/";
    static constexpr std::string_view ParticleDir = "Res/Game/Effect/Particle/";
    static constexpr std::string_view AnimatorDir = "Res/Game/Effect/Anim/";
    static constexpr std::string_view RectWaveDir = "Res/Game/Effect/Wave/Rect/";
    static constexpr std::string_view ScaleWaveDir = "Res/Game/Effect/Wave/Scale/";
    static constexpr std::string_view RectWavePrefabDir = "Res/Game/Effect/Wave/Rect/Prefab/";
    static constexpr std::string_view LANGUAGE_IMAGE_PATH = "Atlas/Language/Language|";
    static constexpr std::string_view UIDir = "Res/UI/";
    static constexpr std::string_view UIObjDir = "Res/UI/Obj/";
    static constexpr std::string_view UI_ITEM_PREFAB_PATH = "Prefab/UI/Item/";
    static constexpr std::string_view UI_WINDOW_PREFAB_PATH = "Prefab/UI/Window/";

    class Prefab {
    public:
        Prefab() = default;

        static constexpr std::string_view PublicDir = "Public/";
        static constexpr std::string_view UIObj = "UI/Obj/";
    };

    class Save {
    public:
        Save() = default;

        static const std::string& SAVE_DIR();  // RESOURCE_DIR + "Save/"
    };

private:
    struct Paths;
    static Paths& Computed();
    static const std::string& AudioDir();  // FileRootDir + "Audio/"
};
