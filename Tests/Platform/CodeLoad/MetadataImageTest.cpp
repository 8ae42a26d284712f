/*
 * Checks the metadata image format and its registration with CodeLoader. The first tests encode an
 * image, decode it again and damage single bytes or lengths to see which error code comes back.
 * The registration tests then pass encoded images to LoadMetadataForAOTAssembly and read the
 * recorded list through Metadata. That list is static state shared by the whole process, so those
 * tests use a fixture that clears it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/CodeLoad/MetadataImage.h"
#include "Platform/Packages/Sha256.h"

using namespace Platform::CodeLoad;

namespace {

std::vector<std::uint8_t> Payload(std::string_view text) { return {text.begin(), text.end()}; }

// Every image made here carries module version 7, which the round-trip and registration tests
// expect back. Two calls with the same arguments give images that count as the same one when
// registered.
std::vector<std::uint8_t> GoodImage(std::string name = "Base.dll", std::string_view payload = "types of Base") {
    return MetadataImage{std::move(name), 7, Payload(payload)}.Encode();
}

// Stores the value low byte first, whatever the machine's own order: 0x0102 becomes 02 01 followed
// by six zero bytes. The caller must leave room for eight bytes at the offset.
void PutU64(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Resets on both sides of a test: before it, so that earlier registrations cannot turn an OK into
// a conflict, and after it, so that nothing recorded here reaches a later test.
class MetadataRegistration : public ::testing::Test {
protected:
    void SetUp() override { CodeLoader::ResetMetadataForTests(); }
    void TearDown() override { CodeLoader::ResetMetadataForTests(); }
};

}  // namespace

TEST(MetadataImage, RoundTripKeepsNameVersionAndPayload) {
    const auto bytes = GoodImage("System.Core-2_x.dll", std::string(1000, '\x01'));
    // The image is exactly header, name and payload with no padding: the header size plus 19 name
    // bytes plus 1000 payload bytes.
    ASSERT_EQ(bytes.size(), MetadataImage::kHeaderSize + std::strlen("System.Core-2_x.dll") + 1000);
    MetadataImage image;
    ASSERT_EQ(MetadataImage::Decode(bytes, image), LoadImageErrorCode::OK);
    EXPECT_EQ(image.moduleName, "System.Core-2_x.dll");
    EXPECT_EQ(image.moduleVersion, 7u);
    EXPECT_EQ(image.payload, std::vector<std::uint8_t>(1000, 1));
}

TEST(MetadataImage, EmptyPayloadIsAValidImage) {
    MetadataImage image;
    EXPECT_EQ(MetadataImage::Decode(GoodImage("Empty.dll", ""), image), LoadImageErrorCode::OK);
    EXPECT_TRUE(image.payload.empty());
}

TEST(MetadataImage, EncodeRefusesNamesOutsideThePattern) {
    for (const std::string& name : std::vector<std::string>{"", "../x.dll", "a b.dll", "x/y.dll", std::string(256, 'a')}) {
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the commas inside the braces.
        EXPECT_THROW((MetadataImage{name, 1, {}}.Encode()), std::invalid_argument) << name;
    }
}

TEST(MetadataImage, DecodeRefusesDamagedImages) {
    const auto good = GoodImage();
    const std::size_t nameLength = std::strlen("Base.dll");
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        LoadImageErrorCode expected;
    };
    // Offsets index the encoded header. The name length sits in bytes 6 and 7; 0xff, 0x00 reads as
    // 255 or 65280 depending on byte order, and both exceed the 21 bytes of name and payload
    // present. The all-ones payload length at offset 12 targets size sums: adding the 8 name bytes
    // to it wraps round to 7, so a plain sum would look small. A bad name must be reported as a
    // format error, whereas flipped payload or digest bytes leave the layout intact and surface as
    // a checksum mismatch.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"shorter than the header", [](auto& b) { b.resize(MetadataImage::kHeaderSize - 1); },
         LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"an ELF file", [](auto& b) { std::memcpy(b.data(), "\x7f" "ELF", 4); }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"format version 2", [](auto& b) { b[4] = 2; }, LoadImageErrorCode::UNSUPPORTED_IMAGE_VERSION},
        {"name length 0", [](auto& b) { b[6] = 0; b[7] = 0; }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"name longer than the image", [](auto& b) { b[6] = 0xff; b[7] = 0x00; }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"one byte appended", [](auto& b) { b.push_back(0); }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"one byte cut off", [](auto& b) { b.pop_back(); }, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"payload length that wraps", [](auto& b) { PutU64(b, 12, ~std::uint64_t{0}); },
         LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"name with a slash", [&](auto& b) { b[MetadataImage::kHeaderSize + 1] = '/'; },
         LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"payload byte flipped", [&](auto& b) { b[MetadataImage::kHeaderSize + nameLength] ^= 0x20; },
         LoadImageErrorCode::IMAGE_CHECKSUM_MISMATCH},
        {"digest byte flipped", [](auto& b) { b[20] ^= 0x01; }, LoadImageErrorCode::IMAGE_CHECKSUM_MISMATCH},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        // The placeholder name shows that a failed Decode leaves the caller's image alone instead
        // of filling it halfway.
        MetadataImage image{"untouched", 0, {}};
        EXPECT_EQ(MetadataImage::Decode(bytes, image), c.expected) << c.what;
        EXPECT_EQ(image.moduleName, "untouched") << c.what;
    }
}

TEST_F(MetadataRegistration, RecordsImagesInOrderAndAcceptsTheSameImageTwice) {
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("A.dll"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::OK);
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("B.dll"), HomologousImageMode::Consistent),
              LoadImageErrorCode::OK);
    // Repeating an identical image in the same mode succeeds but adds no entry, hence two records
    // below, in order of first registration.
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("A.dll"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::OK);

    const auto metadata = CodeLoader::Metadata();
    ASSERT_EQ(metadata.size(), 2u);
    EXPECT_EQ(metadata[0].moduleName, "A.dll");
    EXPECT_EQ(metadata[0].mode, HomologousImageMode::SuperSet);
    EXPECT_EQ(metadata[0].moduleVersion, 7u);
    EXPECT_EQ(metadata[1].moduleName, "B.dll");
    EXPECT_EQ(metadata[1].mode, HomologousImageMode::Consistent);
    EXPECT_TRUE(CodeLoader::IsMetadataRegistered("B.dll"));
    EXPECT_FALSE(CodeLoader::IsMetadataRegistered("C.dll"));
}

TEST_F(MetadataRegistration, RefusesBadImagesModesAndConflictsWithoutRecording) {
    auto damaged = GoodImage("A.dll");
    // The payload closes the image, so changing the last byte breaks the checksum and not the
    // layout.
    damaged.back() ^= 1;
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(damaged, HomologousImageMode::SuperSet),
              LoadImageErrorCode::IMAGE_CHECKSUM_MISMATCH);
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("A.dll"), static_cast<HomologousImageMode>(9)),
              LoadImageErrorCode::INVALID_HOMOLOGOUS_MODE);
    EXPECT_TRUE(CodeLoader::Metadata().empty());

    ASSERT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("A.dll", "first"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::OK);
    // Name, version and mode match the recorded image and just the payload differs, which is
    // enough for a conflict.
    EXPECT_EQ(CodeLoader::LoadMetadataForAOTAssembly(GoodImage("A.dll", "second"), HomologousImageMode::SuperSet),
              LoadImageErrorCode::CONFLICTING_IMAGE);
    const auto metadata = CodeLoader::Metadata();
    ASSERT_EQ(metadata.size(), 1u);
    // The record keeps the hash of the payload alone, and it is still the first one: a conflict
    // does not replace what was registered.
    EXPECT_EQ(metadata[0].sha256, Platform::Packages::Sha256::Hex("first"));
}
