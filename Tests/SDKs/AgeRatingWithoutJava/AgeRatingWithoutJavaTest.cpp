// A process whose JVM cannot start (no libjvm where it is looked for): the
// bridge says why on every use, and the age-rating client goes on without it.
#include <gtest/gtest.h>

#include "Platform/Engine/Log.h"
#include "Platform/Java/JavaClass.h"
#include "Platform/Java/JavaError.h"
#include "Platform/Java/JavaVm.h"
#include "SDKs/AgeRating/AgeRatingManager.h"
#include "SDKs/AgeRating/AgeRatingManagerFactory.h"

using namespace AgeRating;
using namespace Platform::Java;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

namespace {

class WithoutJava : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!JavaVm::IsStarted()) {
            JavaVmOptions options = JavaVm::DefaultOptions();
            options.libjvm = "/nonexistent/libjvm.so";
            try {
                JavaVm::Configure(options);
            } catch (const JavaError&) {
                // An earlier test of this process already tried to start it with these options.
            }
        }
    }
};

}  // namespace

TEST_F(WithoutJava, EveryUseOfTheBridgeSaysWhyJavaIsMissing) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            JavaClass::ForName("java.lang.String");
            FAIL() << "no JVM, no class";
        } catch (const JavaError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Java is not available: cannot load libjvm: /nonexistent/libjvm.so", 0), 0u)
                << error.what();
        }
    }
    EXPECT_FALSE(JavaVm::IsStarted());
    EXPECT_EQ(JavaVm::LiveReferenceCount(), 0u);
}

TEST_F(WithoutJava, TheAgeRatingClientReportsItAndGoesOn) {
    LogCapture log;
    AgeRatingManager manager;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AgeRating] Failed to initialize Android native manager: Java is not available: "));
    EXPECT_TRUE(manager.IsSupported());
    AgeRatingErrorPtr error;
    manager.RequestAgeRange(nullptr, [&](const AgeRatingErrorPtr& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message, "Android native manager not initialized");

    const auto info = AgeRatingManagerFactory::CheckApiAvailability();
    EXPECT_FALSE(info->IsApiAvailable);
    EXPECT_EQ(info->AvailabilityNote.value_or("").rfind("API 不可用: Java is not available: ", 0), 0u);
}
