#include "Apps/Launcher/Launcher.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

#include "Apps/Launcher/DialogResponder.h"
#include "Apps/Launcher/GameRunningProbe.h"
#include "Apps/Launcher/KeyboardInput.h"
#include "Apps/Launcher/LauncherLog.h"
#include "Apps/Launcher/ProgressRecorder.h"
#include "Apps/Launcher/TemporaryDeviceRoot.h"
#include "Apps/Launcher/TerminalView.h"
#include "Apps/Launcher/WindowWidgets.h"
#include "Platform/App/Application.h"
#include "Platform/App/DeviceProfile.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Storage/FolderLock.h"
#include "Scripts/Base/BuildSettings.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"

namespace fs = std::filesystem;
using Platform::Engine::Log;

namespace LauncherApp {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FrameInterval = std::chrono::microseconds(16667);
// During start-up the next frame comes as soon as there is work for it, but not
// sooner than this after the last one began: a download asking for bookkeeping
// with every chunk it receives does not spin the main thread.
constexpr auto StartUpFrameInterval = std::chrono::microseconds(250);
constexpr float MaxFrameDelta = 0.1f;  // a slow frame (a synchronous load) does not leap the game clock
constexpr auto TransferDrainLimit = std::chrono::seconds(5);
// How long the chain must show no sign of life (no routine, no dialog, the game
// not started) before the run counts as stopped: longer than any frame takes.
constexpr auto ChainIdleLimit = std::chrono::milliseconds(500);

std::size_t TerminalColumns() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

std::optional<DialogButton> ButtonForKey(char key) {
    switch (key) {
        case 'u':
        case 'U': return DialogButton::Update;
        case 'r':
        case 'R': return DialogButton::Retry;
        case 'd':
        case 'D': return DialogButton::Download;
        case 'c':
        case 'C': return DialogButton::Cancel;
        default: return std::nullopt;
    }
}

// The outcome of the frame loop, with a line for the user.
struct Outcome {
    LauncherExit exit;
    std::string message;
};

// The chain's last error of this pass, with the distinct ones before it: the
// dialogs and the chain's own last lines never say what went wrong.
constexpr std::size_t ErrorsBeforeTheLast = 2;

std::optional<std::string> ErrorSummary(const LauncherLog& log) {
    std::vector<std::string> errors = log.PassErrors();
    if (errors.empty()) {
        if (const auto last = log.LastError()) return *last;
        return std::nullopt;
    }
    std::string summary = errors.back();
    errors.pop_back();
    if (errors.empty()) return summary;
    const std::size_t shown = std::min(errors.size(), ErrorsBeforeTheLast);
    summary += " (before it: ";
    if (errors.size() > shown) summary += std::to_string(errors.size() - shown) + " more in the log | ";
    for (std::size_t i = errors.size() - shown; i < errors.size(); ++i)
        summary += errors[i] + (i + 1 < errors.size() ? " | " : ")");
    return summary;
}

std::string UnverifiedCertificateHint(const LauncherOptions& options) {
    std::string hint = "a server's certificate could not be verified, so its answers were refused. ";
    if (options.caBundle) return hint + "Is " + options.caBundle->string() + " (--ca-bundle) the CA that signed it?";
    return hint + "If the server's certificate comes from a CA of its own (the development server's does), "
                  "give that CA with --ca-bundle=FILE.";
}

// One run of the frame loop over a loaded start scene.
class FrameLoop {
public:
    FrameLoop(const LauncherOptions& options, Platform::Engine::Engine& engine, const WindowWidgets& widgets,
              Platform::Engine::Ref<GameRunningProbe> probe, TerminalView& view, KeyboardInput& keyboard,
              LauncherLog& log, const std::atomic<bool>& stop)
        : options_(options),
          engine_(engine),
          widgets_(widgets),
          probe_(probe),
          view_(view),
          keyboard_(keyboard),
          log_(log),
          stop_(stop),
          responder_(options.answers, options.maxRetries),
          progress_(widgets, [this](const WindowSnapshot& state) { OnProgressCall(state); }),
          unverifiedPeers_(Platform::Net::HttpTransfer::UnverifiedPeerCount()) {}

    Outcome Run() {
        startScene_ = Platform::Engine::SceneManager::ActiveSceneName();
        const auto start = Clock::now();
        auto last = start;
        while (true) {
            const auto frameStart = Clock::now();
            const float dt = std::min(std::chrono::duration<float>(frameStart - last).count(), MaxFrameDelta);
            last = frameStart;
            now_ = std::chrono::duration<double>(frameStart - start).count();
            engine_.Step(dt);
            const double now = now_;

            EchoLog();
            NoteUnverifiedCertificates();
            const WindowSnapshot snapshot = widgets_.Snapshot();
            view_.Show(snapshot, now);

            if (const auto* probe = probe_.Get(); probe && probe->Report())
                return {LauncherExit::GameRunning, "the game runs: " + *probe->Report() + " (scene \"" +
                                                       Platform::Engine::SceneManager::ActiveSceneName() + "\")"};
            if (auto outcome = GameSceneFailed()) return *outcome;
            if (stop_.load()) return {LauncherExit::QuitByUser, "interrupted"};
            if (options_.timeLimit.count() > 0 && frameStart - start >= options_.timeLimit)
                return {LauncherExit::TimeLimit, "the game did not start within " +
                                                     std::to_string(options_.timeLimit.count()) + " s (--time-limit)"};
            if (auto outcome = Answer(snapshot, now)) return *outcome;
            if (auto outcome = ChainStopped(snapshot, frameStart)) return *outcome;

            AwaitNextFrame(frameStart);
        }
    }

private:
    // Frames come at FrameInterval. Until the game scene is up, a frame comes as
    // soon as the engine has work for it (a completion a network thread posted, a
    // routine waiting for the next frame), so start-up does not wait a frame
    // between its steps; the game clock follows real time either way.
    void AwaitNextFrame(Clock::time_point frameStart) {
        const auto due = frameStart + FrameInterval;
        if (Platform::Engine::SceneManager::ActiveSceneName() != startScene_) {
            std::this_thread::sleep_until(due);
            return;
        }
        std::this_thread::sleep_until(frameStart + StartUpFrameInterval);
        if (engine_.HasWorkForNextFrame()) return;
        Platform::Engine::MainThreadQueue::WaitForTask(due);
    }

    void EchoLog() {
        for (const std::string& line : log_.TakeEcho()) view_.Note(line);
    }

    // Each progress call goes into the log as it happens; the line view prints
    // each too, the live view shows the latest state at its own pace.
    void OnProgressCall(const WindowSnapshot& state) {
        const bool lines = view_.mode() == TerminalView::Mode::Lines;
        EchoLog();  // what was logged before the call is shown before it
        log_.Record("[Launcher] progress " + TerminalView::ProgressText(state), !lines);
        if (lines) view_.Show(state, now_);
    }

    // Verification stays on; the user learns why the servers' answers were refused.
    void NoteUnverifiedCertificates() {
        if (certificateNoted_ || Platform::Net::HttpTransfer::UnverifiedPeerCount() == unverifiedPeers_) return;
        certificateNoted_ = true;
        const std::string note = "[launcher] " + UnverifiedCertificateHint(options_);
        view_.Note(note);
        Log::Warning(note);
    }

    // The chain's driver ended (a failing configuration read, a failed game start)
    // with no dialog to answer and nothing left running: waiting is pointless.
    std::optional<Outcome> ChainStopped(const WindowSnapshot& snapshot, Clock::time_point now) {
        if (snapshot.dialog || ChainRuns()) {
            idleSince_.reset();
            return std::nullopt;
        }
        if (!idleSince_) idleSince_ = now;
        if (now - *idleSince_ < ChainIdleLimit) return std::nullopt;
        return Outcome{LauncherExit::ChainStopped, "the update chain stopped with no dialog and the game not started"};
    }

    // The game code was started but its scene did not load: nothing will come of the wait.
    static std::optional<Outcome> GameSceneFailed() {
        const auto manager = Platform::Engine::FindObjectOfType<HotfixUpdateMgr>();
        if (!manager || !manager->GameStarted() || !manager->GameSceneLoadError()) return std::nullopt;
        return Outcome{LauncherExit::ChainStopped,
                       "the game started but its scene did not load: " + *manager->GameSceneLoadError()};
    }

    // With each new dialog, the errors that led to it (on stderr, with the notes).
    void NoteDialogCause() {
        const std::size_t count = log_.PassErrors().size();
        if (count == notedErrors_) return;
        notedErrors_ = count;
        if (const auto summary = ErrorSummary(log_)) view_.Note("[launcher] the last error: " + *summary);
    }

    static bool ChainRuns() {
        const auto window = Platform::Engine::FindObjectOfType<HotfixWindow>();
        const auto manager = Platform::Engine::FindObjectOfType<HotfixUpdateMgr>();
        if (manager && manager->GameStarted()) return true;  // the game code is in charge now
        return (window && window->RunningRoutineCount() > 0) || (manager && manager->RunningRoutineCount() > 0);
    }

    std::optional<Outcome> Answer(const WindowSnapshot& snapshot, double now) {
        const std::optional<char> key = keyboard_.Poll();
        if (key && (*key == 'q' || *key == 'Q')) return Outcome{LauncherExit::QuitByUser, "quit"};
        if (!snapshot.dialog) {
            dialog_.reset();
            return std::nullopt;
        }
        if (!dialog_ || *dialog_ != *snapshot.dialog) {
            dialog_ = snapshot.dialog;
            dialogSince_ = now;
            waiting_ = false;
            NoteDialogCause();
        }
        if (key) {
            const auto button = ButtonForKey(*key);
            if (button && dialog_->Offers(*button)) return Press(*button, false);
            return std::nullopt;
        }
        if (waiting_ || now - dialogSince_ < options_.dialogDelay) return std::nullopt;

        const DialogDecision decision = responder_.Decide(*dialog_, retries_, keyboard_.Active());
        switch (decision.kind) {
            case DialogDecision::Kind::Press: return Press(decision.button, true);
            case DialogDecision::Kind::WaitForUser: waiting_ = true; return std::nullopt;
            case DialogDecision::Kind::DeadEnd:
                return Outcome{LauncherExit::DeadEnd,
                               "no answer for the dialog \"" + dialog_->title + "\": " + decision.reason};
            case DialogDecision::Kind::RetriesUsedUp:
                return Outcome{LauncherExit::RetriesUsedUp,
                               "giving up at \"" + dialog_->title + "\": " + decision.reason};
        }
        return std::nullopt;
    }

    // `scripted`: the answer comes from --on-dialog (and counts against its bound), not from a key.
    std::optional<Outcome> Press(DialogButton button, bool scripted) {
        std::string note = std::string(scripted ? "[launcher] answering " : "[launcher] you pressed ") +
                           std::string(DialogButtonName(button));
        if (scripted && button == DialogButton::Retry)
            note += " (" + std::to_string(retries_ + 1) + " of at most " + std::to_string(options_.maxRetries) + ")";
        view_.Note(note);
        Log::Info(note);
        const std::string title = dialog_->title;
        dialog_.reset();  // the same dialog shown again later is a new one
        if (!widgets_.Press(button)) {
            waiting_ = true;
            return Outcome{LauncherExit::DeadEnd,
                           "the " + std::string(DialogButtonName(button)) + " button did not react"};
        }
        if (button == DialogButton::Retry) {
            ++retries_;
            log_.StartPass();  // the chain starts again: what failed before is no cause of what comes
            notedErrors_ = 0;
        }
        if (button == DialogButton::Update)
            return Outcome{LauncherExit::UpdateRequired,
                           "this app version must be updated from the store (\"" + title + "\")"};
        if (button == DialogButton::Cancel)
            return Outcome{LauncherExit::DownloadDeclined,
                           "the download was declined; nothing more runs until the next start"};
        return std::nullopt;
    }

    const LauncherOptions& options_;
    Platform::Engine::Engine& engine_;
    const WindowWidgets& widgets_;
    Platform::Engine::Ref<GameRunningProbe> probe_;
    TerminalView& view_;
    KeyboardInput& keyboard_;
    LauncherLog& log_;
    const std::atomic<bool>& stop_;
    DialogResponder responder_;
    double now_ = 0;  // seconds since the loop began, at the current frame
    std::string startScene_;  // the active scene when the loop began
    ProgressRecorder progress_;
    std::size_t unverifiedPeers_;  // at the start of the run
    bool certificateNoted_ = false;
    std::optional<Clock::time_point> idleSince_;
    std::optional<DialogSnapshot> dialog_;
    double dialogSince_ = 0;
    bool waiting_ = false;
    int retries_ = 0;
    std::size_t notedErrors_ = 0;  // errors of this pass already shown with a dialog
};

// A reason the app cannot start, told to the user as it stands.
struct StartProblem {
    std::string message;
};

// The device of the command line; the app folder must exist.
Platform::App::DeviceProfile LoadDevice(const LauncherOptions& options) {
    if (!fs::is_directory(options.appDir))
        throw StartProblem{"no app folder at " + options.appDir.string() +
                           ": --app-dir must name a folder with Resources/ and Scenes/StartScene.json (see --help)"};
    try {
        return Platform::App::DeviceProfile::FromCommandLine(options.profileArgs);
    } catch (const std::exception& error) {
        throw StartProblem{std::string("the device profile is unusable: ") + error.what()};
    }
}

// What keeps the prepared app from starting, found before anything is written or sent.
void CheckBuildSettings(const fs::path& resources) {
    const fs::path file = resources / (std::string(BuildSettings::ResourcePath) + ".json");
    const auto settings = BuildSettings::Load();
    std::optional<std::string> problem;
    if (!settings)
        problem = "the build settings " + file.string() + " are missing or unreadable";
    else if (settings->PlayMode == Platform::Packages::ResourcePlayMode::HostPlayMode)
        problem = settings->PackagePublicKeyProblem();
    if (problem)
        throw StartProblem{"the app folder is not ready: " + *problem + " (in " + file.string() +
                           "). See --help: preparing an app folder."};
}

void MakeDeviceFolders(const Platform::App::DeviceProfile& profile) {
    try {
        for (const fs::path& folder : {profile.persistentDataPath, profile.temporaryCachePath})
            fs::create_directories(folder);
    } catch (const std::exception& error) {
        throw StartProblem{std::string("the device's folders cannot be made: ") + error.what()};
    }
}

// One running copy per device folder: a second one would clean up the first
// one's downloads in flight and write over its log. Held for the whole run.
std::shared_ptr<Platform::Storage::FolderLock> LockDeviceData(const fs::path& persistentDataPath) {
    try {
        return Platform::Storage::FolderLock::Acquire(persistentDataPath);
    } catch (const std::exception& error) {
        throw StartProblem{error.what()};
    }
}

std::unique_ptr<LauncherLog> OpenLog(const fs::path& file, std::optional<Platform::Engine::LogLevel> echoFrom) {
    try {
        return std::make_unique<LauncherLog>(file, echoFrom);
    } catch (const std::exception& error) {
        throw StartProblem{error.what()};
    }
}

// The CA bundle, the store-page opener and the localisation table.
void SetUpServices(const LauncherOptions& options, const fs::path& resources, std::ostream& err) {
    if (options.caBundle) {
        if (!fs::is_regular_file(*options.caBundle)) throw StartProblem{"no CA bundle at " + options.caBundle->string()};
        Platform::Net::HttpTransfer::SetCaBundle(options.caBundle->string());
    }
    Platform::App::Application::SetUrlOpenerProgram(options.urlOpener);

    namespace L10n = Platform::Localization;
    try {
        if (!L10n::LocalizationManager::LoadTableFromResources())
            err << "Launcher: no localisation table in " << resources / "Localization" << "\n";
        if (options.language) L10n::LocalizationManager::SetCurrentLanguage(*options.language);
    } catch (const std::exception& error) {
        throw StartProblem{std::string("the localisation table is unusable: ") + error.what()};
    }
}

// Loads the start scene and finds the update window's widgets in it.
WindowWidgets LoadStartScene(const fs::path& scene) {
    std::string missing;
    try {
        Platform::Engine::SceneManager::LoadScene(scene);
        if (auto widgets = WindowWidgets::Find(&missing)) return *widgets;
    } catch (const std::exception& error) {
        missing = error.what();
    }
    throw StartProblem{"the start scene " + scene.string() + " has no usable update window (" + missing + ")"};
}

TerminalView::Mode ViewModeFor(LauncherOptions::ViewMode mode) {
    switch (mode) {
        case LauncherOptions::ViewMode::Live: return TerminalView::Mode::Live;
        case LauncherOptions::ViewMode::Lines: return TerminalView::Mode::Lines;
        case LauncherOptions::ViewMode::None: return TerminalView::Mode::Silent;
        case LauncherOptions::ViewMode::Auto: break;
    }
    return ::isatty(STDOUT_FILENO) ? TerminalView::Mode::Live : TerminalView::Mode::Lines;
}

// Transfers still in flight finish (or fail) before the process goes.
void DrainTransfers() {
    const auto deadline = Clock::now() + TransferDrainLimit;
    while (Platform::Net::HttpTransfer::ActiveCount() > 0 && Clock::now() < deadline) {
        Platform::Engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Platform::Engine::MainThreadQueue::Drain();
}

}  // namespace

Launcher::Launcher(LauncherOptions options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop)
    : options_(std::move(options)), out_(out), err_(err), stop_(stop) {}

LauncherExit Launcher::Run() {
    using Platform::App::Application;

    // Folders of the default device in the temporary folder go when the run ends
    // (declared first, so it outlives the log file in it).
    const TemporaryDeviceRoot temporaryRoot;
    fs::path logFile;
    std::shared_ptr<Platform::Storage::FolderLock> deviceLock;
    std::unique_ptr<LauncherLog> log;
    try {
        const Platform::App::DeviceProfile profile = LoadDevice(options_);
        Application::SetProfile(profile);
        Platform::Engine::Resources::SetRoot(profile.resourcesPath);
        CheckBuildSettings(profile.resourcesPath);
        if (options_.defaultDevice)
            err_ << "Launcher: no profile.json in " << options_.appDir << "; using the default device, its data in "
                 << profile.persistentDataPath.parent_path() << "\n";
        MakeDeviceFolders(profile);
        deviceLock = LockDeviceData(profile.persistentDataPath);
        logFile = options_.logFile.value_or(profile.persistentDataPath / "Logs" / "launcher.log");
        log = OpenLog(logFile, options_.echoFrom);
        SetUpServices(options_, profile.resourcesPath, err_);
    } catch (const StartProblem& problem) {
        err_ << "Launcher: " << problem.message << "\n";
        return LauncherExit::StartFailed;
    }

    Outcome outcome{LauncherExit::StartFailed, ""};
    TerminalView::Mode mode = ViewModeFor(options_.view);
    {
        Platform::Engine::Engine engine;
        auto host = Platform::Engine::GameObject::Create(GameRunningProbe::ObjectName);
        const Platform::Engine::Ref<GameRunningProbe> probe(host->AddComponent<GameRunningProbe>());
        Platform::Engine::DontDestroyOnLoad(*host);

        std::optional<WindowWidgets> widgets;
        try {
            widgets = LoadStartScene(options_.startScene.value_or(options_.appDir / "Scenes" / "StartScene.json"));
        } catch (const StartProblem& problem) {
            err_ << "Launcher: " << problem.message << "\n";
            return LauncherExit::StartFailed;
        }

        KeyboardInput keyboard;
        const bool keys = mode == TerminalView::Mode::Live && keyboard.Active();
        TerminalView view(out_, err_, mode, {Application::productName(), keys, TerminalColumns()});
        Log::Info("[Launcher] starting " + Application::productName() + " " + Application::version() + " from " +
                  options_.appDir.string());
        outcome = FrameLoop(options_, engine, *widgets, probe, view, keyboard, *log, stop_).Run();
        view.Finish();
        for (const std::string& line : log->TakeEcho()) view.Note(line);
        if (outcome.exit != LauncherExit::GameRunning) {
            if (const auto summary = ErrorSummary(*log)) outcome.message += "; the last error: " + *summary;
        }
        Log::Info("[Launcher] " + std::string(LauncherExitName(outcome.exit)) + ": " + outcome.message);
        view.Note("[launcher] " + outcome.message);
        if (outcome.exit != LauncherExit::GameRunning && !temporaryRoot.Holds(logFile))
            view.Note("[launcher] the log is in " + logFile.string());
    }
    Platform::Packages::PackageManager::Reset();
    DrainTransfers();
    Application::WaitForUrlOpeners();
    if (mode == TerminalView::Mode::Silent && outcome.exit != LauncherExit::GameRunning) {
        err_ << "Launcher: " << LauncherExitName(outcome.exit) << ": " << outcome.message << "\n";
        if (Platform::Net::HttpTransfer::UnverifiedPeerCount() > 0)
            err_ << "Launcher: " << UnverifiedCertificateHint(options_) << "\n";
    }
    return outcome.exit;
}

}  // namespace LauncherApp
