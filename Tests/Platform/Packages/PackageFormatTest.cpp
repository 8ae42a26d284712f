/*
 * Pins down the text formats of packages: file names, SHA-256 digests, manifest JSON and the
 * signature over it. The manifest tests start from one valid JSON document and either read it back
 * or spoil a single part of it. The signature test uses that document's serialized text as the
 * signed bytes. Refusals are told apart by exception type, and for manifests by message too, so a
 * case cannot pass because some other check happened to fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageManifest.h"
#include "Platform/Packages/Sha256.h"
#include "Platform/Packages/SignedManifest.h"

namespace {

using namespace Platform::Packages;
using Build::PackageKeys;

const std::string HelloSha = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";  // "hello"

TEST(PackageFileNamesTest, NamesFromTheNetworkMustMatchStrictPatterns) {
    struct Case {
        std::string text;
        bool version;
        bool bundle;
    };
    // The boundary rows come in pairs: a version of 64 characters passes and one of 65 does not. A
    // bundle name needs exactly 64 lower-case hex digits before ".bundle", so 64 times 'A' and
    // HelloSha short of its first digit (63) both fail. Each text runs through both checks, which
    // also shows that no version here passes as a bundle name or the reverse.
    const std::vector<Case> cases = {
        {"2", true, false},
        {"2024-05-01-1830", true, false},
        {"v1.2.0_rc", true, false},
        {"", false, false},
        {"..", false, false},
        {"1..2", false, false},
        {".hidden", false, false},
        {"../../x", false, false},
        {"a/b", false, false},
        {"a\\b", false, false},
        {"1 2", false, false},
        {std::string(64, '1'), true, false},
        {std::string(65, '1'), false, false},
        {HelloSha + ".bundle", false, true},
        {std::string(64, 'A') + ".bundle", false, false},
        {HelloSha.substr(1) + ".bundle", false, false},
        {HelloSha + ".bundle/..", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackageFileNames::IsValidVersion(c.text), c.version) << c.text;
        EXPECT_EQ(PackageFileNames::IsValidBundleFileName(c.text), c.bundle) << c.text;
    }
    EXPECT_EQ(PackageFileNames::ManifestFile("BasePackage", "2"), "BasePackage_2.manifest");
    // The name builders check their parts themselves and throw, so a bad version or package name
    // never becomes part of a path.
    EXPECT_THROW(PackageFileNames::ManifestFile("BasePackage", "../2"), ManifestError);
    EXPECT_THROW(PackageFileNames::VersionFile("../Base"), ManifestError);
}

TEST(Sha256Test, MatchesKnownDigestsWholeAndInPieces) {
    EXPECT_EQ(Sha256::Hex("hello"), HelloSha);
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    Sha256 pieces;
    pieces.Update("he");
    pieces.Update("llo");
    EXPECT_EQ(pieces.FinishHex(), HelloSha);
    // No new object is made here: FinishHex must have reset the state, or this digest would cover
    // "hellohello".
    pieces.Update("hello");
    EXPECT_EQ(pieces.FinishHex(), HelloSha) << "a finished hasher starts over";
}

// The base document for the manifest and signature tests. Size 5 and HelloSha both describe the
// bytes "hello", and the bundle is named after that same hash, so the entry agrees with itself. A
// fresh value is returned on each call, so a caller may change it freely.
nlohmann::ordered_json ValidManifestJson() {
    return {{"package", "BasePackage"},
            {"version", "2"},
            {"sequence", 3},
            {"folders", {"1.2.0/Android", "1.2.0/AndroidPre"}},
            {"bundles",
             {{{"fileName", HelloSha + ".bundle"}, {"size", 5}, {"sha256", HelloSha}, {"assets", {"Assets/a.txt"}}}}}};
}

TEST(PackageManifestTest, ParsesWhatItWritesAndLooksLocationsUp) {
    const auto manifest = PackageManifest::Parse(ValidManifestJson().dump());
    EXPECT_EQ(manifest.Package(), "BasePackage");
    EXPECT_EQ(manifest.Version(), "2");
    EXPECT_EQ(manifest.Sequence(), 3);
    EXPECT_TRUE(manifest.IsPublishedUnder("1.2.0/AndroidPre"));
    EXPECT_FALSE(manifest.IsPublishedUnder("1.2.0/iOS"));
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(manifest.FindBundleForAsset("Assets/a.txt"), nullptr);
    EXPECT_EQ(manifest.FindBundleForAsset("Assets/a.txt")->size, 5);
    EXPECT_EQ(manifest.FindBundleForAsset("Assets/b.txt"), nullptr);
    // Writing and parsing again must lose nothing; comparing the two parsed manifests leaves key
    // order and spacing of the text out of it.
    const auto again = PackageManifest::Parse(manifest.ToJsonText());
    EXPECT_EQ(again.Bundles(), manifest.Bundles());
    EXPECT_EQ(again.Folders(), manifest.Folders());
    EXPECT_EQ(again.Sequence(), 3);
}

TEST(PackageManifestTest, RefusesMalformedAndUnsafeManifests) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* expected;
    };
    // Returns a reference, so the cases below change the document itself and not a copy of its
    // bundle.
    auto bundle0 = [](nlohmann::ordered_json& m) -> nlohmann::ordered_json& { return m["bundles"][0]; };
    // Each case breaks one thing and names the message of the check that should catch it. Some
    // values are picked to get past a neighbouring check: 64 times 'a' is a well-formed name, so
    // only the comparison with sha256 can refuse it, and 2^60 still fits a signed 64-bit integer,
    // so it is the range limit that refuses it and not an overflow. The "extra" key is no regular
    // field, yet its 100 nested arrays must be refused as well.
    const std::vector<Case> cases = {
        {"path in file name", [&](auto& m) { bundle0(m)["fileName"] = "../../x"; }, "invalid bundle file name"},
        {"name not its hash", [&](auto& m) { bundle0(m)["fileName"] = std::string(64, 'a') + ".bundle"; },
         "not named after its sha256"},
        {"upper-case hash", [&](auto& m) { bundle0(m)["sha256"] = std::string(64, 'A'); }, "invalid sha256"},
        {"negative size", [&](auto& m) { bundle0(m)["size"] = -1; }, "invalid size"},
        {"size as text", [&](auto& m) { bundle0(m)["size"] = "5"; }, "not an integer"},
        {"bad version", [](auto& m) { m["version"] = "../2"; }, "invalid package version"},
        {"no bundles", [](auto& m) { m.erase("bundles"); }, "has no \"bundles\""},
        {"older format without a sequence", [](auto& m) { m.erase("sequence"); }, "has no \"sequence\""},
        {"no folders", [](auto& m) { m.erase("folders"); }, "has no \"folders\""},
        {"sequence zero", [](auto& m) { m["sequence"] = 0; }, "out of range"},
        {"sequence beyond 2^50", [](auto& m) { m["sequence"] = std::uint64_t{1} << 60; }, "out of range"},
        {"sequence as text", [](auto& m) { m["sequence"] = "3"; }, "not an integer"},
        {"folder climbing", [](auto& m) { m["folders"] = {"1.2.0/../x"}; }, "invalid folder"},
        {"folder with a blank", [](auto& m) { m["folders"] = {"1.2.0/And roid"}; }, "invalid folder"},
        {"nested too deeply", [](auto& m) { m["extra"] = nlohmann::ordered_json::parse(std::string(100, '[') + std::string(100, ']')); },
         "nested deeper"},
        {"location climbing", [&](auto& m) { bundle0(m)["assets"] = {"Assets/../../etc/passwd"}; },
         "invalid asset location"},
        {"location outside Assets", [&](auto& m) { bundle0(m)["assets"] = {"/etc/passwd"}; },
         "invalid asset location"},
        {"duplicate location", [&](auto& m) { bundle0(m)["assets"] = {"Assets/a.txt", "Assets/a.txt"}; },
         "listed twice"},
    };
    for (const auto& c : cases) {
        auto json = ValidManifestJson();
        c.change(json);
        // A try block is used because the message matters, not just the type. ADD_FAILURE does not
        // throw, so the remaining cases still run after one was wrongly accepted.
        try {
            PackageManifest::Parse(json.dump());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ManifestError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << c.what << ": " << error.what();
        }
    }
    EXPECT_THROW(PackageManifest::Parse("{not json"), ManifestError);
}

TEST(SignedManifestTest, AcceptsOnlyTheSignedBytesOfTheExpectedVersion) {
    const auto keys = PackageKeys::Generate();
    const auto otherKeys = PackageKeys::Generate();
    const std::string bytes = ValidManifestJson().dump();
    // The line break is deliberate: the hash text is accepted with it here and handed over without
    // it further down.
    const std::string hash = Sha256::Hex(bytes) + "\n";
    const std::string signature = PackageKeys::SignHex(bytes, keys.secretKey);

    const auto accepted = SignedManifest::Accept("BasePackage", "2", bytes, hash, signature, keys.publicKey);
    EXPECT_EQ(accepted.manifest.Version(), "2");

    std::string tampered = bytes;
    // The first quoted 2 in the text is the version value; "1.2.0/Android" has no quotes around
    // its 2. The replacement makes this a well-formed manifest of version 3.
    tampered.replace(tampered.find("\"2\""), 3, "\"3\"");
    EXPECT_THROW(SignedManifest::Accept("BasePackage", "2", bytes, hash, signature, otherKeys.publicKey),
                 SignatureError);
    // Hash and expected version both fit the changed text, so the signature alone is left to give
    // it away.
    EXPECT_THROW(SignedManifest::Accept("BasePackage", "3", tampered, Sha256::Hex(tampered), signature, keys.publicKey),
                 SignatureError);
    // The reverse case: bytes and signature belong together, but a hash of other bytes is enough
    // to refuse them.
    EXPECT_THROW(SignedManifest::Accept("BasePackage", "2", bytes, Sha256::Hex("x"), signature, keys.publicKey),
                 SignatureError);
    EXPECT_THROW(SignedManifest::Accept("BasePackage", "2", bytes, hash, "", keys.publicKey), SignatureError);
    // From here the signature is genuine and the content is not what was asked for, which is
    // reported as ManifestError instead of SignatureError.
    EXPECT_THROW(SignedManifest::Accept("BasePackage", "7", bytes, hash, signature, keys.publicKey), ManifestError)
        << "a valid manifest of another version is not the one asked for";
    EXPECT_THROW(SignedManifest::Accept("HotfixPackage", "2", bytes, hash, signature, keys.publicKey), ManifestError);
}

}  // namespace
