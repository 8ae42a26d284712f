#include "Scripts/Base/Tool/RequestSignature.h"

#include <gtest/gtest.h>

namespace {

// Vectors computed independently of this code: MD5 as lower-case hex, then the
// 32-bit byte hash (seed 5381, multiplier 33) of those 32 characters.
TEST(RequestSignature, MatchesKnownVectorsOfBothSigns) {
    const struct {
        const char* raw;
        const char* md5;
        std::int32_t signature;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", 250370952},
        {"1000011700000000000loopback-secret", "fa243f2670a156f85befed6a48fe7ebf", 1702370194},
        {"1000011700000000001loopback-secret", "43a4e33e676829719ea83308873f1ed8", -33240834},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", -1325986368},
        {"\xC3\xA9t\xC3\xA9", "deaf6a1e9612a4d8c221e68ee23d58d2", -1985830682},  // UTF-8 text
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(Md5LowerHex(testCase.raw), testCase.md5) << testCase.raw;
        EXPECT_EQ(ComputeRequestSignature(testCase.raw), testCase.signature) << testCase.raw;
    }
}

}  // namespace
