/*
 * Feeds CodeLoader::LoadModule byte images it must refuse, and checks that each raises a
 * CodeLoadError containing the text expected for that case. Most cases copy a real shared object
 * read from disk, then change a header field or cut it short; two start from no bytes or plain
 * text. One loop runs the whole table, and the module list is measured before and after it to show
 * that refused images leave no entry behind.
 */
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "Platform/CodeLoad/CodeLoadError.h"
#include "Platform/CodeLoad/CodeLoader.h"

using namespace Platform::CodeLoad;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real shared object of this machine (the sample game module), damaged in one way per case.
std::vector<std::uint8_t> SharedObject() {
    auto bytes = ReadFile(TEST_MODULE_SAMPLECOMPONENTS);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns bytes.
    EXPECT_GT(bytes.size(), sizeof(Elf64_Ehdr));
    return bytes;
}

// Writes in this machine's own byte order; memcpy also works where the offset is not aligned for a
// 16-bit store.
void SetU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

TEST(CodeLoaderRefusal, BytesThatAreNoSharedObjectOfThisMachineAreRefusedWithAClearError) {
    const auto library = SharedObject();
    const std::size_t modulesBefore = CodeLoader::Modules().size();
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"no bytes", [] { return std::vector<std::uint8_t>{}; }, "not an ELF file"},
        {"text", [] { std::string t = "just some text, long enough for an ELF header......................";
                      return std::vector<std::uint8_t>(t.begin(), t.end()); }, "not an ELF file"},
        {"32-bit", [&] { auto b = library; b[EI_CLASS] = ELFCLASS32; return b; }, "not a 64-bit ELF file"},
        {"other byte order", [&] { auto b = library; b[EI_DATA] = ELFDATA2MSB; return b; }, "byte order"},
        {"truncated header", [&] { return std::vector<std::uint8_t>(library.begin(), library.begin() + 20); },
         "truncated ELF header"},
        {"an executable", [&] { auto b = library; SetU16(b, offsetof(Elf64_Ehdr, e_type), ET_EXEC); return b; },
         "not a shared object"},
        {"a relocatable object", [&] { auto b = library; SetU16(b, offsetof(Elf64_Ehdr, e_type), ET_REL); return b; },
         "not a shared object"},
        {"another machine", [&] { auto b = library; SetU16(b, offsetof(Elf64_Ehdr, e_machine), EM_RISCV); return b; },
         "another machine"},
        {"program headers cut off",
         [&] { return std::vector<std::uint8_t>(library.begin(), library.begin() + sizeof(Elf64_Ehdr)); },
         "program headers"},
        {"a valid header over garbage",
         [&] { auto b = std::vector<std::uint8_t>(library.begin(), library.begin() + 4096);
               // The 64 header bytes stay intact and the 4032 behind them become 0xAB, so the
               // refusal has to come from what the header points at. The expected text therefore
               // holds just the name given to LoadModule, not a particular reason.
               std::fill(b.begin() + sizeof(Elf64_Ehdr), b.end(), 0xAB); return b; },
         "cannot load module 'Broken.dll'"},
    };
    for (const Case& c : cases) {
        try {
            CodeLoader::LoadModule(c.bytes(), "Broken.dll");
            // Non-fatal, so the remaining cases still run when one image loads.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const CodeLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
    EXPECT_EQ(CodeLoader::Modules().size(), modulesBefore);
}
