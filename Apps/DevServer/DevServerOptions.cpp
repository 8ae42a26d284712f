/*
 * Turns the words of a command line into a checked DevServerOptions and holds the help text. Parse
 * reads option after option, storing each value as it comes, and tests the rules that span several
 * options once all words are read, so their order does not matter. The two fault options have a
 * small language of their own: Fields splits the text into a map, the fault parser takes out the
 * keys its kind knows, and RefuseLeftovers rejects what remains. Bad input ends in a UsageError.
 */
#include "Apps/DevServer/DevServerOptions.h"

#include "Apps/Common/CommandLineArgument.h"
#include "Apps/Common/CommandLineArguments.h"

#include <limits>
#include <map>
#include <string_view>

namespace DevServerApp {
namespace {

using AppCommandLine::ParseInteger;
using Argument = AppCommandLine::CommandLineArgument;
using Layout = DevServerOptions::Layout;

// "a=1,b=two" -> {a: 1, b: two}. A key given twice is refused, so a typo cannot hide.
std::map<std::string, std::string, std::less<>> Fields(const std::string& text, std::string_view what) {
    std::map<std::string, std::string, std::less<>> fields;
    std::size_t start = 0;
    // The condition includes start == size so that empty text and a trailing comma still yield an
    // empty item, which is refused: after "a=1," start is 4, the length of the text.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Splitting happens at the item's first "=", so "body=x=y" gives the value "x=y". A comma
        // always ends an item, so a value cannot contain one.
        const auto equals = item.find('=');
        if (item.empty() || equals == std::string::npos || equals == 0)
            throw UsageError(std::string(what) + ": \"" + item + "\" is not key=value (in \"" + text + "\")");
        if (!fields.emplace(item.substr(0, equals), item.substr(equals + 1)).second)
            throw UsageError(std::string(what) + ": \"" + item.substr(0, equals) + "\" given twice");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// Takes a field out of the map, so what is left at the end is unknown.
std::optional<std::string> Take(std::map<std::string, std::string, std::less<>>& fields, std::string_view key) {
    // The transparent comparator std::less<> lets find accept the string_view without building a
    // string.
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    std::string value = it->second;
    fields.erase(it);
    return value;
}

// Must come after every Take for the fault. It names one key, the first in alphabetical order,
// even if several are left.
void RefuseLeftovers(const std::map<std::string, std::string, std::less<>>& fields, std::string_view what,
                     std::string_view kind) {
    if (!fields.empty())
        throw UsageError(std::string(what) + ": \"" + fields.begin()->first +
                         "\" does not apply to kind=" + std::string(kind));
}

// Also bounds the loop in DevServer that scripts a service fault once for each time.
constexpr int MaxFaultTimes = 1000;

// Below 1024 a port needs privileges; each address takes its port and the next.
constexpr std::int64_t LowestPort = 1024;
constexpr std::int64_t HighestPort = 65535;

// Lowers the upper limit so that the following ports still fit: with portsUsed 4 the highest
// accepted port is 65532, which leaves 65533 to 65535 for the others.
int PortOf(const Argument& argument, int portsUsed) {
    return static_cast<int>(argument.Integer(LowestPort, HighestPort - (portsUsed - 1)));
}

void CheckPorts(const DevServerOptions& options) {
    // Two pairs overlap when each starts before the other ends. API 8000 with CDN 8001 is refused,
    // as both would need 8001; API 8000 with CDN 8002 passes, because 8002 < 8002 is false. With
    // one of the ports ephemeral there is nothing to compare.
    if (options.apiPort && options.cdnPort && *options.apiPort < *options.cdnPort + 2 &&
        *options.cdnPort < *options.apiPort + 2)
        throw UsageError("--api-port and --cdn-port overlap: each takes its port and the next (see --help)");
}

}  // namespace

// Reads host and times first, as they apply to every kind, then the keys of the given kind. A key
// is taken only in the branch that uses it, so "kind=drop,status=503" leaves status in the map and
// is refused at the end.
ServiceFault ParseServiceFault(const std::string& text) {
    constexpr std::string_view what = "--service-fault";
    auto fields = Fields(text, what);
    // A missing kind becomes an empty string, matches no branch and gets the same message as an
    // unknown one.
    const std::string kind = Take(fields, "kind").value_or("");
    ServiceFault fault;
    if (const auto host = Take(fields, "host")) {
        if (*host == "main")
            fault.host = ServiceFault::Host::Main;
        else if (*host == "backup")
            fault.host = ServiceFault::Host::Backup;
        else
            throw UsageError(std::string(what) + ": host must be main or backup, not \"" + *host + "\"");
    }
    if (const auto times = Take(fields, "times"))
        fault.times = static_cast<int>(ParseInteger(*times, "times", 1, MaxFaultTimes));

    using TestSupport::ServiceAction;
    if (kind == "status") {
        // The default is written as text so that given and default values go through the same
        // range check.
        const int status = static_cast<int>(ParseInteger(Take(fields, "status").value_or("500"), "status", 100, 599));
        fault.action =
            ServiceAction::Status(status, Take(fields, "body").value_or(R"({"code":500,"msg":"dev server fault"})"));
    } else if (kind == "raw") {
        // Without body= the raw answer is empty, whereas kind=status falls back to a JSON body.
        fault.action = ServiceAction::RawBody(Take(fields, "body").value_or(""));
    } else if (kind == "drop") {
        fault.action = ServiceAction::Drop();
    } else if (kind == "delay") {
        // ms has no default: a missing one turns into empty text, which ParseInteger refuses. The
        // upper limit of 120000 is two minutes.
        const auto ms = ParseInteger(Take(fields, "ms").value_or(""), "ms", 1, 120000);
        fault.action = ServiceAction::Delay(std::chrono::milliseconds(ms));
    } else if (kind == "expired") {
        fault.action = ServiceAction::TimestampExpired();
        // The word "missing" is reserved for leaving the date out; other text is handed on
        // unchecked, so a malformed date can be sent on purpose.
        if (const auto date = Take(fields, "date")) {
            if (*date == "missing")
                fault.action.WithoutDate();
            else
                fault.action.WithDate(*date);
        }
    } else {
        throw UsageError(std::string(what) + ": kind must be status, raw, drop, delay or expired (in \"" + text +
                         "\")");
    }
    RefuseLeftovers(fields, what, kind);
    return fault;
}

// Unlike ParseServiceFault, this settles the kind first and then reads host, suffix and times,
// which every kind accepts. Without host or times the fault keeps the defaults of CdnFault.
TestSupport::CdnFault ParseCdnFault(const std::string& text) {
    constexpr std::string_view what = "--cdn-fault";
    auto fields = Fields(text, what);
    const std::string kind = Take(fields, "kind").value_or("");
    using TestSupport::CdnFaultKind;
    TestSupport::CdnFault fault;
    if (kind == "status") {
        fault.kind = CdnFaultKind::Status;
        fault.status = static_cast<int>(ParseInteger(Take(fields, "status").value_or("500"), "status", 100, 599));
    } else if (kind == "truncate") {
        fault.kind = CdnFaultKind::Truncate;
    } else if (kind == "corrupt") {
        fault.kind = CdnFaultKind::Corrupt;
    } else if (kind == "throttle") {
        fault.kind = CdnFaultKind::Throttle;
        // The rate is required, because the empty fallback is not a number. It must lie between 1
        // and 2147483647, so a rate of zero is refused.
        fault.bytesPerSecond =
            ParseInteger(Take(fields, "rate").value_or(""), "rate", 1, std::numeric_limits<std::int32_t>::max());
    } else if (kind == "drop") {
        fault.kind = CdnFaultKind::Drop;
    } else {
        throw UsageError(std::string(what) + ": kind must be status, truncate, corrupt, throttle or drop (in \"" +
                         text + "\")");
    }
    if (const auto host = Take(fields, "host")) {
        if (*host == "main")
            fault.host = TestSupport::CdnHost::Main;
        else if (*host == "backup")
            fault.host = TestSupport::CdnHost::Backup;
        else
            throw UsageError(std::string(what) + ": host must be main or backup, not \"" + *host + "\"");
    }
    // The suffix is passed on without a check against the served files, so a misspelt one raises
    // no error.
    fault.pathSuffix = Take(fields, "suffix").value_or("");
    if (const auto times = Take(fields, "times"))
        fault.times = static_cast<int>(ParseInteger(*times, "times", 1, MaxFaultTimes));
    RefuseLeftovers(fields, what, kind);
    return fault;
}

// When a plain option is repeated the last one wins, while --service-fault and --cdn-fault
// accumulate in the order given. The package folder is the exception: giving it twice is refused,
// even with the same option.
DevServerOptions DevServerOptions::Parse(const std::vector<std::string>& args) {
    DevServerOptions options;
    int packageFolders = 0;  // --packages and --cdn-root, of which exactly one is given
    bool haveConfig = false;
    bool havePortBase = false;
    bool haveSinglePort = false;
    AppCommandLine::CommandLineArguments words(args);
    // The arguments are const, yet reading a value can still advance words through their mutable
    // members. Each branch therefore has to ask for its value, or call NoValue, before the loop
    // moves on; a value left unread would come back as an unexpected argument.
    while (const auto next = words.Next()) {
        const Argument& argument = *next;
        const std::string& name = argument.name;
        if (name == "help") {
            argument.NoValue();
            options.help = true;
        } else if (name == "packages" || name == "cdn-root") {
            options.packages = argument.Required();
            // The option's name selects how the folder is laid out on disk; the path itself is
            // stored the same way for both.
            options.layout = name == "packages" ? Layout::PackageFolders : Layout::ContentServer;
            ++packageFolders;
        } else if (name == "port-base") {
            // Four ports follow from the base: 8000 gives the API 8000 and 8001 and the CDN 8002
            // and 8003. Both port options are filled in here, so the rest of the program needs no
            // separate case for --port-base.
            const int base = PortOf(argument, 4);
            options.apiPort = base;
            options.cdnPort = base + 2;
            havePortBase = true;
        } else if (name == "api-port") {
            options.apiPort = PortOf(argument, 2);
            haveSinglePort = true;
        } else if (name == "cdn-port") {
            options.cdnPort = PortOf(argument, 2);
            haveSinglePort = true;
        } else if (name == "config") {
            options.config = argument.Required();
            haveConfig = true;
        } else if (name == "app-version") {
            options.appVersion = argument.Required();
        } else if (name == "platform-folder") {
            // Text and not Required, so an empty platform folder is accepted.
            options.platformFolder = argument.Text();
        } else if (name == "work-dir") {
            options.workDir = argument.Required();
        } else if (name == "ports-file") {
            options.portsFile = argument.Required();
        } else if (name == "summary-file") {
            options.summaryFile = argument.Required();
        } else if (name == "lifetime") {
            // The number is read through ParseInteger and not as an int, then wrapped in seconds;
            // 0 is refused, so there is no way to ask for an unlimited run.
            options.lifetime = std::chrono::seconds(ParseInteger(argument.Required(), "--lifetime", 1, MaxLifetime.count()));
        } else if (name == "max-requests") {
            options.maxRequests = static_cast<int>(ParseInteger(argument.Required(), "--max-requests", 1, 100000));
        } else if (name == "force-version") {
            // An empty value is kept as a present but empty string, which differs from leaving the
            // option out: only then does the app version take its place.
            options.forceVersion = argument.Text();
        } else if (name == "whitelist") {
            argument.NoValue();
            options.whitelist = true;
        } else if (name == "auditor") {
            argument.NoValue();
            options.auditor = true;
        } else if (name == "service-clock-offset") {
            // The limit is 100 years of 365 days in either direction, 3153600000000 milliseconds.
            // The LL suffix makes the product 64 bits wide, since it would overflow an int. A
            // negative offset may also come as the next word, because "-5000" does not start with
            // "--".
            options.serviceClockOffset = std::chrono::milliseconds(ParseInteger(
                argument.Required(), "--service-clock-offset", -100LL * 365 * 86400 * 1000, 100LL * 365 * 86400 * 1000));
        } else if (name == "api-main-down") {
            argument.NoValue();
            options.apiMainDown = true;
        } else if (name == "cdn-main-down") {
            argument.NoValue();
            options.cdnMainDown = true;
        } else if (name == "service-fault") {
            // Parsed at once, so a bad fault is reported before any later word is looked at.
            options.serviceFaults.push_back(ParseServiceFault(argument.Required()));
        } else if (name == "cdn-fault") {
            options.cdnFaults.push_back(ParseCdnFault(argument.Required()));
        } else {
            throw UsageError("unknown option --" + name);
        }
    }
    // Help skips the checks below, so the required options may be absent and the returned options
    // must not be used to start a server. The loop has already run to its end, however, so an
    // unknown option next to --help is still refused.
    if (options.help) return options;
    if (packageFolders == 0)
        throw UsageError("--cdn-root=<content-server folder> or --packages=<folder with BasePackage/ and "
                         "HotfixPackage/> is required (see --help)");
    if (packageFolders > 1) throw UsageError("give one of --cdn-root and --packages, once (see --help)");
    // Needed because the options would otherwise overwrite each other's ports, with the result
    // depending on their order.
    if (havePortBase && haveSinglePort)
        throw UsageError("--port-base sets every port; give it or --api-port/--cdn-port, not both (see --help)");
    // Runs after the loop, when both ports are known. Ports set by --port-base always pass, being
    // exactly 2 apart.
    CheckPorts(options);
    if (!haveConfig)
        throw UsageError("--config=<configuration text with ReleaseAppId and ReleaseAppSecret> is required");
    return options;
}

// Defaults and limits are written out by hand in this text, so a change to one of them in the code
// has to be repeated here. Inside the raw string a closing parenthesis directly followed by a
// double quote would end the text early.
std::string DevServerOptions::Usage() {
    return R"(DevServer: the game service and the CDN of the demo, on 127.0.0.1 only.

The packages, one of:
  --cdn-root=DIR          a content-server folder, served as the CDN's root: BasePackage in
                          DIR/<app version>/<platform>/, HotfixPackage in DIR/Music/<platform>/,
                          and the whitelist's DIR/<app version>/<platform>Pre/ and
                          DIR/Music/<platform>Pre/ where they exist (PackageTool build --out)
  --packages=DIR          DIR/BasePackage/ and DIR/HotfixPackage/, each served at both its
                          plain and its Pre address (the demo's form)
  --config=FILE           configuration text; ReleaseAppId and ReleaseAppSecret are the service's
  --app-version=V         app version in the base package's CDN address (default 1.0.0)
  --platform-folder=F     platform folder in the CDN addresses (default Android)

Ports (default: new ephemeral ports on every start):
  --api-port=N            the game service's main address on port N, its backup on N+1
  --cdn-port=N            the CDN's main host on port N, its backup host on N+1
  --port-base=N           all four: API N and N+1, CDN N+2 and N+3
                          With fixed ports the app's Cfg.txt names https://127.0.0.1:N (and N+1)
                          once for all starts; a port in use stops the server with that reason.

  --work-dir=DIR          keeps the CA and the certificates in DIR/certs and reuses them on
                          later starts, so DIR/certs/ca.pem stays the file to trust
                          (default: a temporary folder with a new CA, removed at exit)
  --ports-file=FILE       written once serving (removed at exit): api_url, api_backup_url,
                          cdn_main, cdn_backup, ca_file
  --summary-file=FILE     written at exit: request counts
  --lifetime=SECONDS      stops by itself after this (default 300, at most 3600)
  --max-requests=N        requests per server before it stops (default 2000)

What the version check answers:
  --force-version=V       forced client version (default: the app version; newer opens the upgrade dialog)
  --whitelist             whitelisted device (the CDN's "Pre" folders)
  --auditor               reviewer installation (persists in the app's save file!)
  --service-clock-offset=MS  the service clock runs this far ahead of the device (10209 + Date)

Faults:
  --api-main-down         the main API address refuses connections (the check fails over)
  --cdn-main-down         the main CDN host refuses connections (files come from the backup)
  --service-fault=kind=status|raw|drop|delay|expired[,status=N][,body=TEXT][,ms=N][,date=missing|TEXT]
                          [,host=main|backup][,times=N]      answers the next N version checks so
  --cdn-fault=kind=status|truncate|corrupt|throttle|drop[,status=N][,rate=BYTES_PER_S]
                          [,suffix=TEXT][,host=main|backup][,times=N]   every matching CDN request (or N)

Stops on SIGINT or SIGTERM, after --lifetime, or when a server reached --max-requests.
An option's value may also come as the next word (--packages DIR). -h, --help: this text;
--version: the program's version.
)";
}

}  // namespace DevServerApp
