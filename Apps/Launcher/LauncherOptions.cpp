/*
 * Turns the argument words into one LauncherOptions value in a single pass, then settles what
 * depends on several options together: whether the app folder was given, which device profile
 * applies and in what order its arguments are passed on. Values are checked as they are met, and a
 * bad one ends parsing with UsageError. The profile file and the overrides are held in locals
 * until the loop ends, because their final order must not depend on the order typed.
 */
#include "Apps/Launcher/LauncherOptions.h"

#include "Apps/Common/CommandLineArgument.h"
#include "Apps/Common/CommandLineArguments.h"

namespace LauncherApp {
namespace {

using Argument = AppCommandLine::CommandLineArgument;

// An empty result means that the keyboard answers, so "ask" has to be the whole value. Otherwise
// the order typed is kept as the order of preference. For "download,retry" the first comma is at
// 8, giving "download"; the search resumes at 9, finds no comma, and "retry" is the last word.
std::vector<DialogButton> Answers(const Argument& argument) {
    const std::string text = argument.Required();
    std::vector<DialogButton> answers;
    if (text == "ask") return answers;  // the keyboard answers
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto button = DialogButtonFromWord(word);
        if (!button)
            throw UsageError("--on-dialog: \"" + word +
                             "\" is not one of retry, download, cancel, update (or ask alone)");
        answers.push_back(*button);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return answers;
}

// The default device's folders, in the app folder (overrides that the user's own follow).
std::vector<std::string> AppFolderDevice(const std::filesystem::path& appDir) {
    // Made absolute so that the folders no longer depend on the working directory: "demo" given in
    // /srv yields /srv/demo/Resources. The normalising works on the text alone, so the folders
    // need not exist yet.
    const std::filesystem::path app = std::filesystem::absolute(appDir).lexically_normal();
    return {"--profile.resourcesPath=" + (app / "Resources").string(),
            "--profile.streamingAssetsPath=" + (app / "StreamingAssets").string(),
            "--profile.persistentDataPath=" + (app / "Data" / "Persistent").string(),
            "--profile.temporaryCachePath=" + (app / "Data" / "Cache").string()};
}

}  // namespace

LauncherOptions LauncherOptions::Parse(const std::vector<std::string>& args) {
    LauncherOptions options;
    std::optional<std::string> profileFile;
    std::vector<std::string> overrides;
    bool haveAppDir = false;
    AppCommandLine::CommandLineArguments words(args);
    while (const auto next = words.Next()) {
        const Argument& argument = *next;
        const std::string& name = argument.name;
        // Matches only at the start of the name. Plain "profile" has no dot and falls through to
        // its own branch below.
        if (name.rfind("profile.", 0) == 0) {
            // Put back into the one-word form, whichever form the user typed, since profileArgs
            // holds "--profile.KEY=VALUE" words.
            overrides.push_back("--" + name + "=" + argument.Text());
        } else if (name == "help") {
            argument.NoValue();
            // Parsing goes on after this, so a wrong option beside --help is still reported as a
            // usage error.
            options.help = true;
        } else if (name == "app-dir") {
            options.appDir = argument.Required();
            // Remembered apart from the path, because appDir is simply empty by default.
            haveAppDir = true;
        } else if (name == "profile") {
            profileFile = argument.Required();
        } else if (name == "start-scene") {
            options.startScene = argument.Required();
        } else if (name == "on-dialog") {
            // Assigned, not appended: a second --on-dialog replaces the first, and a later "ask"
            // hands the dialogs back to the keyboard.
            options.answers = Answers(argument);
        } else if (name == "max-retries") {
            // The upper bound keeps the value well inside int for the cast. 0 allows no Retry
            // press at all.
            options.maxRetries = static_cast<int>(argument.Integer(0, 1000));
        } else if (name == "time-limit") {
            // At most one day, 86400 seconds; 0 stays the "no limit" value.
            options.timeLimit = std::chrono::seconds(argument.Integer(0, 24 * 3600));
        } else if (name == "dialog-delay") {
            // Typed in milliseconds, stored in seconds: 500 becomes 0.5, the same as the member's
            // default, and the largest value, 60000, becomes 60.
            options.dialogDelay = static_cast<double>(argument.Integer(0, 60000)) / 1000.0;
        } else if (name == "ca-bundle") {
            options.caBundle = argument.Required();
        } else if (name == "log-file") {
            options.logFile = argument.Required();
        } else if (name == "verbose") {
            argument.NoValue();
            // --verbose and --quiet set the same member, so the later one on the command line
            // wins. Both change only what the terminal echoes; the log file gets the lines either
            // way.
            options.echoFrom = Platform::Engine::LogLevel::Info;
        } else if (name == "quiet") {
            argument.NoValue();
            // An absent level makes LauncherLog echo nothing, not even errors.
            options.echoFrom.reset();
        } else if (name == "view") {
            const std::string view = argument.Required();
            if (view == "auto")
                options.view = ViewMode::Auto;
            else if (view == "live")
                options.view = ViewMode::Live;
            else if (view == "lines")
                options.view = ViewMode::Lines;
            else if (view == "none")
                options.view = ViewMode::None;
            else
                throw UsageError("--view must be auto, live, lines or none");
        } else if (name == "language") {
            options.language = argument.Required();
        } else if (name == "url-opener") {
            const std::string opener = argument.Required();
            // The member starts with the desktop opener, so switching it off takes an explicit
            // reset. "none" is therefore reserved and cannot name a program.
            if (opener == "none")
                options.urlOpener.reset();
            else
                options.urlOpener = opener;
        } else {
            throw UsageError("unknown option --" + name);
        }
    }
    // Before the check for the app folder, so that --help works alone. The profile arguments are
    // left unfilled in this case.
    if (options.help) return options;
    // Must precede the lookup below: with an empty appDir, "profile.json" would be sought in the
    // working directory.
    if (!haveAppDir) throw UsageError("--app-dir=DIR (the app folder) is required");
    // A file named with --profile wins, and is not looked up here. The app folder's own file is
    // used only if it exists.
    if (!profileFile && std::filesystem::exists(options.appDir / "profile.json"))
        profileFile = (options.appDir / "profile.json").string();
    if (profileFile) {
        // The file goes in first even if it was typed after the overrides:
        // "--profile.reachability=carrier --profile=a.json" gives "--profile=a.json", then the
        // override.
        options.profileArgs.push_back("--profile=" + *profileFile);
    } else {
        options.defaultDevice = true;
        // Taken whenever there is no profile file, even if the user gave overrides; those are
        // added behind these four folders.
        options.profileArgs = AppFolderDevice(options.appDir);
    }
    // Last in both cases, so that the user's values come after the ones they override. With no
    // profile file and --profile.resourcesPath=/mnt/res, the list holds the app folder's
    // resourcesPath first and /mnt/res later.
    options.profileArgs.insert(options.profileArgs.end(), overrides.begin(), overrides.end());
    return options;
}

// The defaults quoted in the text (3 retries, 500 ms, no time limit) are typed by hand and repeat
// the initialisers in LauncherOptions, so a change to one needs a change to the other. The raw
// string ends at the first closing parenthesis followed directly by a double quote, so the text
// itself must not contain that pair.
std::string LauncherOptions::Usage() {
    return R"(Launcher: starts the app from its update window to the game scene, in the terminal.

  --app-dir=DIR           the app folder: profile.json, Resources/, Scenes/StartScene.json (required)
                          (every option with a value may also be given as two words: --app-dir DIR)
  --profile=FILE          device profile (default: <app>/profile.json)
  --profile.KEY=VALUE     overrides one profile member (e.g. --profile.reachability=carrier)
  --start-scene=FILE      start scene (default: <app>/Scenes/StartScene.json)
  --on-dialog=ANSWERS     answers for dialogs, in order of preference: retry, download, cancel, update
                          (e.g. --on-dialog=download,retry); without it (or with ask) a terminal asks you
  --max-retries=N         Retry presses allowed (default 3)
  --time-limit=SECONDS    gives up after this long (default 0: no limit, a slow download may take long)
  --dialog-delay=MS       how long a dialog shows before a scripted answer (default 500)
  --ca-bundle=FILE        trust these CA certificates (the development server's) instead of the system's
  --log-file=FILE         the log (default: <persistent data>/Logs/launcher.log)
  --verbose | --quiet     echo every log line / none (default: errors only)
  --view=auto|live|lines|none   how the update window is shown (auto: live on a terminal)
  --language=CODE         language of the texts (e.g. en, zh)
  --url-opener=PROGRAM|none     program that opens the store page (default xdg-open)
  -h, --help              this text          --version   the program's version

The update window's view goes to stdout; diagnostics (errors, the launcher's notes, the
last error of the chain with each dialog, the final message) go to stderr.
Keys on a terminal: r Retry, d Download, c Cancel, u Update, q quit.
Exit codes: 0 the game runs; 1 start failed (the app folder is not usable or not prepared);
2 usage; 3 a dialog with no allowed answer; 4 retries used up; 5 time limit; 6 update required;
7 download declined; 8 the update chain stopped without a dialog (a bad or missing configuration text, a game
module missing from the package, a game scene that failed to load); 130 quit. The final
message gives the chain's last errors whatever the exit code.

Preparing an app folder (scripts/demo does these steps for the samples):
  1. Copy Samples/App to a folder of your own: profile.json (the device; without it the
     device's data go to Data/ in the app folder), Resources/ and Scenes/StartScene.json.
  2. Make the publisher's key pair:   PackageTool keygen package.key package.pub
  3. Build and sign both packages with the secret key, into the content server's folders,
     naming each folder it is served under (for app version 1.0.0 on Android; PackageTool
     --help gives the layout):
       PackageTool build --name BasePackage --version V --source SRC --out CDN/1.0.0/Android
                         --key package.key --folder 1.0.0/Android
       PackageTool build --name HotfixPackage --version V --source SRC --out CDN/Music/Android
                         --key package.key --folder Music/Android
  4. Put the public key (the 64 hex digits in package.pub) into Resources/BuildSettings.json
     as "packagePublicKey". The launcher refuses to start in HostPlayMode without it.
  5. Serve CDN/ as https://HOST/, and a game service that answers the version check with
     HOST as the CDN address.
  6. In Resources/Res/Config/Cfg.txt set the environment that "netWorkType" selects (2: the
     Release keys): ReleaseAppId, ReleaseAppSecret, ReleaseAppUrl, ReleaseAppBackUpUrl.
  7. Run:  Launcher --app-dir=FOLDER  (add --ca-bundle=FILE when the servers' certificates
     come from a CA of their own, as the development server's do).
)";
}

}  // namespace LauncherApp
