/*
 * Runs the package tool in process, through PackageToolCommand::Run with string streams, and
 * checks exit codes, messages and the files it leaves behind. Most tests create a key pair with
 * keygen, write a source tree and build from it; others call the library through BuildPackage to
 * reach the same rules without a command line. What a refused build must not leave behind is
 * checked as closely as what a good one writes, usually by counting files or looking for a version
 * file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/Build/PackageToolCommand.h"
#include "Platform/Packages/HexText.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFolder.h"
#include "Platform/Packages/Sha256.h"
#include "Tests/Platform/Packages/PackageFixtures.h"

namespace {

using namespace Platform::Packages;
using namespace Platform::Packages::Build;
using namespace PackageTests;

// What one run of the tool produced, with normal output and error output kept apart so that a test
// can tell which one a text went to.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = PackageToolCommand::Run(args, out, err);
    return {code, out.str(), err.str()};
}

class PackageToolTest : public ::testing::Test {
protected:
    TestSupport::ScratchFolder temp{"packages-test"};
    // Both paths are built from temp, so temp has to stay declared above them: members are
    // initialized in order of declaration.
    fs::path secretFile = temp / "publisher.key";
    fs::path publicFile = temp / "publisher.pub";

    // ASSERT_EQ needs a function returning void, and on failure it leaves just this helper; the
    // calling test goes on and fails at its own checks.
    void Keygen() { ASSERT_EQ(RunTool({"keygen", secretFile.string(), publicFile.string()}).exitCode, 0); }
};

TEST_F(PackageToolTest, KeygenWritesAPrivateSecretKeyAndNeverOverwritesOne) {
    Keygen();
    struct stat info {};
    ASSERT_EQ(::stat(secretFile.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: a regular file with mode
    // 0100600 gives 0600, readable and writable by the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string secretBefore = ReadFile(secretFile);
    EXPECT_EQ(PackageKeys::ReadSecretKey(secretFile).size(), 64u);
    // 64 hex digits stand for the 32 bytes that the build test decodes from this same text.
    EXPECT_EQ(PackageKeys::ReadPublicKeyHex(publicFile).size(), 64u);

    // The secret file exists but the public path is new, so the refusal has to come before either
    // file is written. Otherwise other.pub would hold a key that does not belong to the secret on
    // disk.
    const auto again = RunTool({"keygen", secretFile.string(), (temp / "other.pub").string()});
    EXPECT_EQ(again.exitCode, PackageToolCommand::Failed);
    EXPECT_NE(again.err.find("refusing to overwrite"), std::string::npos) << again.err;
    EXPECT_EQ(ReadFile(secretFile), secretBefore);
    EXPECT_FALSE(fs::exists(temp / "other.pub"));
}

TEST_F(PackageToolTest, BuildWritesASignedPackageFolderThatVerifies) {
    Keygen();
    // Four files go in and two bundles come out: "{}" makes one, the two .ogg files with equal
    // bytes share another, and the dot file is left out.
    WriteSourceTree(temp / "src", {{"Assets/Scenes/AppScene.scene", "{}"},
                                   {"Assets/Music/a.ogg", "same bytes"},
                                   {"Assets/Music/b.ogg", "same bytes"},
                                   {"Assets/.DS_Store", "clutter"}});
    const auto run = RunTool({"build", "--name", "BasePackage", "--version", "3", "--source", (temp / "src").string(),
                              "--out", (temp / "out").string(), "--key", secretFile.string(), "--folder",
                              "1.0.0/Android", "--folder", "1.0.0/"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const PackageFolder folder(temp / "out", "BasePackage");
    EXPECT_EQ(folder.ReadVersion(), "3");
    // The folder is verified with the key from the .pub file, so the test also shows that the two
    // files written by keygen belong together.
    const auto publicKey = *HexText::Decode(PackageKeys::ReadPublicKeyHex(publicFile), 32);
    const auto manifest = folder.ReadManifest("3", publicKey).manifest;
    // Folders are kept in the order given, and the single trailing slash of "1.0.0/" is preserved.
    EXPECT_EQ(manifest.Folders(), (std::vector<std::string>{"1.0.0/Android", "1.0.0/"}))
        << "a platform without a platform folder is asked for under 1.0.0/";
    ASSERT_EQ(manifest.Bundles().size(), 2u) << "equal bytes share one bundle; dot files are skipped";
    const BundleInfo* shared = manifest.FindBundleForAsset("Assets/Music/b.ogg");
    ASSERT_NE(shared, nullptr);
    // Compares addresses, not contents: both locations must lead to the very same bundle entry.
    EXPECT_EQ(shared, manifest.FindBundleForAsset("Assets/Music/a.ogg"));
    EXPECT_EQ(ReadFile(folder.BundlePath(*shared)), "same bytes");
    EXPECT_EQ(Sha256::FileHex(folder.BundlePath(*shared)), shared->sha256);
    EXPECT_EQ(FilesIn(temp / "out").size(), 6u) << "2 bundles, manifest, hash, sig, version; no staging left";
    // FilesIn sees regular files alone, so this second count covers every kind of entry; a staging
    // folder left behind would make it 7 while the line above still said 6.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "out"), fs::directory_iterator()), 6);
}

TEST_F(PackageToolTest, RebuildingAVersionIsANoOpButChangedContentIsRefused) {
    const auto keys = PackageKeys::Generate();
    const AssetTable assets = {{"Assets/a.txt", "alpha"}};
    BuildPackage("BasePackage", "1", assets, temp.Path(), temp / "out", keys.secretKey);
    const std::string manifestBefore = ReadFile(temp / "out" / "BasePackage_1.manifest");
    // BuildPackage writes its source tree to a new folder on each call, so the repeat is
    // recognised by content and not by source path.
    EXPECT_NO_THROW(BuildPackage("BasePackage", "1", assets, temp.Path(), temp / "out", keys.secretKey));

    // The same version with other bytes must be refused, since a published version has to keep
    // meaning the same content. The message is checked so that an unrelated PackageError does not
    // count.
    try {
        BuildPackage("BasePackage", "1", {{"Assets/a.txt", "changed"}}, temp.Path(), temp / "out", keys.secretKey);
        ADD_FAILURE() << "changed content under a published version was accepted";
    } catch (const PackageError& error) {
        EXPECT_NE(std::string(error.what()).find("already exists"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(temp / "out" / "BasePackage_1.manifest"), manifestBefore);
    // Five files are one bundle, manifest, hash, signature and version. The bytes "changed" would
    // have a bundle name of their own, so a leftover would be the sixth.
    EXPECT_EQ(FilesIn(temp / "out").size(), 5u) << "the refused build left no bundle behind";
}

// Each out folder counts its publishes on its own; --sequence continues a
// folder's numbering from a fresh out folder, and never goes back.
TEST_F(PackageToolTest, PublishSequencesCountPerOutFolderAndCanBeSetAboveTheLatest) {
    Keygen();
    WriteSourceTree(temp / "src", {{"Assets/a.txt", "alpha"}});
    // Runs a complete, valid build and appends extra at the end, so each call differs in nothing
    // but the output folder, the version and the added options.
    auto build = [&](const char* out, const char* version, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"build",  "--name", "BasePackage", "--version", version, "--source",
                                         (temp / "src").string(), "--out", (temp / out).string(), "--key",
                                         secretFile.string(), "--folder", "1.0.0/Android"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTool(args);
    };
    // Reads the number from the manifest on disk, which is what counts, and not from the text the
    // tool printed.
    auto sequenceOf = [&](const char* out, const char* version) {
        return PackageManifest::Parse(ReadFile(temp / out / ("BasePackage_" + std::string(version) + ".manifest")))
            .Sequence();
    };
    ASSERT_EQ(build("a", "1").exitCode, 0);
    ASSERT_EQ(build("a", "2").exitCode, 0);
    // Folder b starts at 1 although a already holds two publishes of the same package.
    const auto fresh = build("b", "1");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("publish 1,"), std::string::npos) << fresh.out;
    EXPECT_EQ(sequenceOf("a", "2"), 2);

    // An empty folder accepts any valid starting number, here 7, without publishes 1 to 6 having
    // been made there.
    const auto chosen = build("c", "7", {"--sequence", "7"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(sequenceOf("c", "7"), 7);
    // 7 is not above the latest number, which is 7 itself, yet this succeeds: an unchanged rebuild
    // is not held to the rule that refuses 8 and 3 below.
    EXPECT_EQ(build("c", "7", {"--sequence", "7"}).exitCode, 0) << "rebuilding a version as it is stays a no-op";
    // With no --sequence the next number is the latest plus one, 7 + 1 = 8.
    ASSERT_EQ(build("c", "8").exitCode, 0);
    EXPECT_EQ(sequenceOf("c", "8"), 8) << "numbering goes on from the chosen number";

    // One number equal to the latest and one below it, so both sides of "not above" are covered.
    for (const char* notAbove : {"8", "3"}) {
        const auto refused = build("c", "9", {"--sequence", notAbove});
        EXPECT_EQ(refused.exitCode, PackageToolCommand::Failed) << notAbove;
        EXPECT_NE(refused.err.find("is not above 8, the latest of BasePackage"), std::string::npos) << refused.err;
    }
    EXPECT_FALSE(fs::exists(temp / "c" / "BasePackage_9.manifest"));
    // The refused builds must leave the version file alone as well, or it would name a version
    // that has no manifest.
    EXPECT_EQ(ReadFile(temp / "c" / "BasePackage.version"), "8\n");
}

TEST_F(PackageToolTest, CommandLineErrorsAreClearWithDistinctExitCodes) {
    Keygen();
    WriteSourceTree(temp / "src", {{"Assets/a.txt", "alpha"}});
    const std::string src = (temp / "src").string(), out = (temp / "out").string(), key = secretFile.string();
    const std::string folder = "--folder", here = "1.0.0/Android";
    // One command line with the exit code and a part of the error text it must give. The text
    // matters because many rows share an exit code and differ just in the reason.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // UsageError covers what the arguments alone show to be wrong. Failed covers what turns up
    // once the work has begun, such as a file that is no secret key or a source without Assets.
    // The sequences show the border: 20 nines do not fit a 64-bit integer and are a usage error,
    // while 1125899906842625 is 2^50 + 1, reads as a number and fails on the range. Several rows
    // break more than one rule, so order counts: without --key and --folder the key is reported,
    // and the https address is refused for its characters before its empty segment.
    const std::vector<Case> cases = {
        {{}, PackageToolCommand::UsageError, "no command given"},
        {{"publish"}, PackageToolCommand::UsageError, "unknown command publish"},
        {{"keygen", "only-one"}, PackageToolCommand::UsageError, "keygen takes"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out}, PackageToolCommand::UsageError,
         "build needs --key"},
        {{"build", "--name=P", "--version=1", "--source=" + src, "--out=" + out}, PackageToolCommand::UsageError,
         "build needs --key"},  // the "--name=value" form reads alike
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, "--zip", "1"},
         PackageToolCommand::UsageError, "unknown option --zip"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", publicFile.string(),
          folder, here},
         PackageToolCommand::Failed, "is not a secret key file"},
        {{"build", "--name", "P", "--version", "../1", "--source", src, "--out", out, "--key", key, folder, here},
         PackageToolCommand::Failed, "invalid package version"},
        {{"build", "--name", "P", "--version", "1", "--source", out, "--out", out, "--key", key, folder, here},
         PackageToolCommand::Failed, "has no Assets folder"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, here,
          "--sequence", "0"},
         PackageToolCommand::UsageError, "--sequence takes a whole number from 1 up, not \"0\""},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, here,
          "--sequence", "2x"},
         PackageToolCommand::UsageError, "--sequence takes a whole number"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, here,
          "--sequence", "99999999999999999999"},
         PackageToolCommand::UsageError, "--sequence takes a whole number"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, here,
          "--sequence", "1125899906842625"},
         PackageToolCommand::Failed, "is out of range"},
        // A package naming no folder, or one the app never asks for, is one no app accepts.
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key},
         PackageToolCommand::UsageError, "build needs at least one --folder"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, here, folder,
          "/1.0.0/Android"},
         PackageToolCommand::UsageError, "--folder \"/1.0.0/Android\" is an absolute path"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, "1.0.0/../x"},
         PackageToolCommand::UsageError, "holds a \"..\" segment"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, "./Android"},
         PackageToolCommand::UsageError, "holds a \".\" segment"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, "1.0.0//Android"},
         PackageToolCommand::UsageError, "has an empty segment"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, "Music//"},
         PackageToolCommand::UsageError, "has an empty segment"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder, ""},
         PackageToolCommand::UsageError, "--folder \"\" is empty"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder,
          "1.0.0\\Android"},
         PackageToolCommand::UsageError, "holds a backslash"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder,
          "1.0.0/Android Pre"},
         PackageToolCommand::UsageError, "holds a character the app's addresses never have"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder,
          "https://cdn.example/1.0.0/Android"},
         PackageToolCommand::UsageError, "holds a character the app's addresses never have"},
        {{"build", "--name", "P", "--version", "1", "--source", src, "--out", out, "--key", key, folder,
          std::string(300, 'a')},
         PackageToolCommand::UsageError, "is longer than a manifest's folder may be"},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Every row above was refused, so no version file may exist; this one check covers them all.
    EXPECT_FALSE(fs::exists(temp / "out" / "P.version"));
    // The library refuses such a folder too.
    EXPECT_THROW(BuildPackage("P", "1", {{"Assets/a.txt", "alpha"}}, temp.Path(), temp / "out",
                              PackageKeys::ReadSecretKey(secretFile), {"../1.0.0/Android"}),
                 PackageError);
    EXPECT_FALSE(fs::exists(temp / "out" / "P.version"));
}

TEST_F(PackageToolTest, HelpTellsWhereOnTheContentServerEachPackageGoes) {
    // Help that was asked for is a success and goes to normal output; both spellings must give the
    // full text.
    for (const char* help : {"--help", "help"}) {
        const auto run = RunTool({help});
        EXPECT_EQ(run.exitCode, PackageToolCommand::Done);
        // Checks for the pieces a publisher depends on, not the whole text, so the wording around
        // them can change. The run.out added to the message shows the full help when a piece is
        // missing.
        for (const char* piece : {"https://HOST/<app version>/<platform>/<file>", "https://HOST/Music/<platform>/<file>",
                                  "--out cdn/1.0.0/Android", "--out cdn/Music/Android", "\"packagePublicKey\"",
                                  "every output folder counts on its own", "--sequence S", "at least one"})
            EXPECT_NE(run.out.find(piece), std::string::npos) << piece << " missing from:\n" << run.out;
    }
    const auto wrong = RunTool({"publish"});
    // The whole last line is compared, with the tool's name in front, the pointer to --help and
    // the line break. The help test above would not notice a change here, as this text goes to the
    // error stream.
    EXPECT_TRUE(wrong.err.ends_with("PackageTool: unknown command publish; see --help\n")) << wrong.err;
    EXPECT_EQ(RunTool({"-h"}).exitCode, PackageToolCommand::Done);
}

}  // namespace
