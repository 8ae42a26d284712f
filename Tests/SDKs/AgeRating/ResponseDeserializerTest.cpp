/*
 * Checks how the native layer's JSON text becomes an age rating result. Text passes through three
 * stages, each with its own native code on failure: -999 when there is no text, -998 when it does
 * not parse to an object within the depth limit, and -997 when a value cannot be converted.
 * Absent, null and wrongly shaped parts are mostly tolerated, but a failed conversion discards the
 * whole answer. Time zone and number format are process-wide settings, so tests that change them
 * restore them.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "Platform/App/Application.h"
#include "SDKs/AgeRating/Native/AgeRatingResponseDeserializer.h"

using namespace AgeRating;
using AgeRating::Native::AgeRatingResponseDeserializer;
using Platform::Text::DateTime;
using Platform::Text::DateTimeKind;

namespace Platform::Text {
// GoogleTest finds this through the namespace of its argument, so it has to live beside DateTime.
// The kind is printed as its number next to the time, so a failure shows both.
void PrintTo(const DateTime& time, std::ostream* out) { *out << time.ToString() << " kind " << static_cast<int>(time.kind); }
}  // namespace Platform::Text

namespace {

// Uses a new reader for each text, so nothing can carry over between reads.
AgeRatingResultPtr Read(const std::optional<std::string>& text) { return AgeRatingResponseDeserializer().DeserializeResponse(text); }

// The reader's own failure: an Error result whose error carries the code.
void ExpectReaderError(const AgeRatingResultPtr& result, int nativeCode, const std::string& messageStart) {
    // An ASSERT leaves only this helper, not the test that called it, and it can be used here
    // because the helper returns void.
    ASSERT_EQ(result->ResultType, AgeRatingResultType::Error);
    ASSERT_TRUE(result->Error);
    EXPECT_EQ(result->Error->Code, AgeRatingErrorCode::Unknown);
    EXPECT_EQ(result->Error->NativeCode, nativeCode);
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // message is left open because it may hold details of the failure.
    EXPECT_EQ(result->Error->Message.value_or("").rfind(messageStart, 0), 0u) << *result->Error->Message;
    EXPECT_FALSE(result->Error->IsRetryable);
    EXPECT_EQ(result->Error->SuggestedResolution, std::nullopt);
    // The failure text belongs to the error; the result's own message stays unset.
    EXPECT_EQ(result->Message, std::nullopt);
    EXPECT_FALSE(result->AgeRange);
}

// A time zone for one test; the previous one comes back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The text is copied because the pointer from getenv may no longer be valid after setenv.
        if (const char* previous = getenv("TZ")) previous_ = previous;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone may not reach later local
        // time conversions.
        tzset();
    }
    // Runs on an early return from a failed ASSERT too, so the zone does not leak into other
    // tests.
    ~ScopedTimeZone() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case it is removed again and not set to some
    // text.
    std::optional<std::string> previous_;
};

}  // namespace

TEST(AgeRatingResponseDeserializer, TextsThatYieldNoObjectAreReaderErrors) {
    ExpectReaderError(Read(std::nullopt), -999, "Empty response from native layer");
    ExpectReaderError(Read(""), -999, "Empty response from native layer");
    // Valid JSON that is not an object fails just like broken JSON, and so do trailing text and
    // single quotes. Blanks count as unparsable text, not as a missing response.
    for (const char* text : {"   ", "[1,2]", "5", "null", "true", "\"text\"", "{", "{\"resultType\":0} trailing", "{'a':1}"}) {
        SCOPED_TRACE(text);
        ExpectReaderError(Read(text), -998, "Failed to parse JSON response");
    }
    // The brackets balance, so depth is the only reason to refuse this text. The limit applies
    // even under a key the reader has no use for.
    std::string deep = std::string(200, '[') + std::string(200, ']');
    ExpectReaderError(Read("{\"x\":" + deep + "}"), -998, "Failed to parse JSON response");
}

// The answer object is level 1, so 63 arrays inside it are the deepest answer read.
TEST(AgeRatingResponseDeserializer, NestingIsLimitedTo64LevelsCountingTheAnswer) {
    // Type 3 makes a successful read visible as NotAvailable, because a result left at its default
    // would be Success.
    const auto nested = [](int arrays) {
        return "{\"resultType\":3,\"platform\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    // 63 arrays plus the object make 64 levels and are read; one array more makes 65 and is
    // refused.
    const AgeRatingResultPtr inside = Read(nested(AgeRatingResponseDeserializer::MaxNestingDepth - 1));
    EXPECT_EQ(inside->ResultType, AgeRatingResultType::NotAvailable);
    EXPECT_FALSE(inside->Error);
    ExpectReaderError(Read(nested(AgeRatingResponseDeserializer::MaxNestingDepth)), -998, "Failed to parse JSON response");
    EXPECT_EQ(AgeRatingResponseDeserializer::MaxNestingDepth, 64);
}

TEST(AgeRatingResponseDeserializer, ReadsAFullAnswer) {
    const auto result = Read(R"({"resultType":0,"message":"ok","platform":{"name":"android"},
        "ageRange":{"ageLower":13,"ageUpper":17,"status":2,"mostRecentApprovalDate":"2024-05-01",
                    "installId":"install-1","ageDeclarationType":"self","hasParentalControls":true,"rawData":"raw"},
        "error":{"code":-6,"nativeCode":6,"message":"old","isRetryable":true}})");
    ASSERT_TRUE(result->IsSuccess());
    EXPECT_EQ(result->Message, "ok");
    const AgeRangeInfo& range = *result->AgeRange;
    EXPECT_EQ(range.AgeLower, 13);
    EXPECT_EQ(range.AgeUpper, 17);
    EXPECT_EQ(range.Status, AgeVerificationStatus::Supervised);
    EXPECT_EQ(range.MostRecentApprovalDate, DateTime::At(2024, 5, 1)) << "a date alone is midnight, as written";
    EXPECT_EQ(range.InstallId, "install-1");
    EXPECT_EQ(range.AgeDeclarationType, "self");
    EXPECT_TRUE(range.HasParentalControls);
    EXPECT_EQ(range.RawPlatformData, "raw");
    ASSERT_TRUE(result->Error) << "the reader does not check that the parts agree";
    EXPECT_EQ(result->Error->Code, AgeRatingErrorCode::StoreVersionOutdated);
    EXPECT_EQ(result->Error->NativeCode, 6);
    EXPECT_EQ(result->Error->Message, "old");
    EXPECT_TRUE(result->Error->IsRetryable);
    EXPECT_EQ(result->Error->SuggestedResolution, std::nullopt) << "codes are not mapped";
}

TEST(AgeRatingResponseDeserializer, AbsentNullAndOddValues) {
    // The type defaults to Success, but with no range such a result does not count as one in
    // IsSuccess.
    const auto empty = Read("{}");
    EXPECT_EQ(empty->ResultType, AgeRatingResultType::Success);
    EXPECT_FALSE(empty->AgeRange || empty->Error || empty->Message);

    // A null field is treated like an absent one. The range object itself is present, so a range
    // is created with all its defaults.
    const auto nulls = Read(R"({"resultType":null,"message":null,"ageRange":{"ageLower":null,"status":null,
        "installId":null,"hasParentalControls":null,"mostRecentApprovalDate":null},"error":null})");
    EXPECT_EQ(nulls->ResultType, AgeRatingResultType::Success);
    ASSERT_TRUE(nulls->AgeRange);
    EXPECT_EQ(nulls->AgeRange->AgeLower, std::nullopt);
    EXPECT_EQ(nulls->AgeRange->Status, AgeVerificationStatus::Unknown);
    EXPECT_EQ(nulls->AgeRange->InstallId, std::nullopt);
    EXPECT_FALSE(nulls->AgeRange->HasParentalControls);
    EXPECT_FALSE(nulls->Error);

    // Fractions round to the nearest whole number and halves go to the even one: 2.5 and 1.5 both
    // give 2, and 0.5 gives 0. Numeric text is accepted with blanks around it, and true counts as
    // 1. Unnamed numbers such as 7 are kept. Keys are case-sensitive, so "ResultType" is ignored
    // and the default stays.
    const struct {
        const char* json;
        AgeRatingResultType type;
    } types[] = {
        {R"({"resultType":2})", AgeRatingResultType::Error},
        {R"({"resultType":2.5})", AgeRatingResultType::Error},
        {R"({"resultType":1.5})", AgeRatingResultType::Error},
        {R"({"resultType":0.5})", AgeRatingResultType::Success},
        {R"({"resultType":"3"})", AgeRatingResultType::NotAvailable},
        {R"({"resultType":" -1 "})", static_cast<AgeRatingResultType>(-1)},
        {R"({"resultType":true})", AgeRatingResultType::Cancelled},
        {R"({"resultType":7})", static_cast<AgeRatingResultType>(7)},
        {R"({"ResultType":2})", AgeRatingResultType::Success},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.json);
        const auto result = Read(c.json);
        EXPECT_EQ(result->ResultType, c.type);
        EXPECT_FALSE(result->Error);
    }

    // Text or an array where an object is expected is skipped without a failure, while a number
    // where text is expected becomes its text.
    const auto odd = Read(R"({"ageRange":"teen","error":[1],"message":12.5,
        "platform":[{"deep":true}]})");
    EXPECT_FALSE(odd->AgeRange);
    EXPECT_FALSE(odd->Error);
    EXPECT_EQ(odd->Message, "12.5");

    // Text fields take other kinds of value: 42 becomes "42", false becomes "False" and an object
    // becomes a fixed placeholder. Boolean text is read without regard to case.
    const auto texts = Read(R"({"ageRange":{"status":9,"installId":42,"rawData":{"a":1},"ageDeclarationType":false,
        "hasParentalControls":"TRUE","mostRecentApprovalDate":"not a date"}})");
    ASSERT_TRUE(texts->AgeRange);
    EXPECT_EQ(texts->AgeRange->Status, static_cast<AgeVerificationStatus>(9));
    EXPECT_EQ(texts->AgeRange->InstallId, "42");
    EXPECT_EQ(texts->AgeRange->RawPlatformData, "[object]");
    EXPECT_EQ(texts->AgeRange->AgeDeclarationType, "False");
    EXPECT_TRUE(texts->AgeRange->HasParentalControls);
    EXPECT_EQ(texts->AgeRange->MostRecentApprovalDate, std::nullopt) << "no date, and no failure";
}

TEST(AgeRatingResponseDeserializer, AConversionFailureDropsEverythingRead) {
    // The first row has a readable message before the bad type, yet the helper expects no message
    // on the result. Arrays and objects in place of a number or boolean are failures, unlike those
    // in place of an object. "yes" is not accepted as a boolean.
    for (const char* json : {
             R"({"message":"kept?","resultType":"two"})",
             R"({"resultType":0,"ageRange":{"ageLower":13,"hasParentalControls":"yes"}})",
             R"({"ageRange":{"ageLower":4294967296}})",
             R"({"ageRange":{"ageLower":-2147483649}})",
             R"({"ageRange":{"ageLower":1e300}})",
             R"({"ageRange":{"ageLower":[13]}})",
             R"({"error":{"code":{"x":1}}})",
             R"({"error":{"isRetryable":[true]}})",
         }) {
        SCOPED_TRACE(json);
        ExpectReaderError(Read(json), -997, "Exception during deserialization: ");
    }
    // The two ends of the 32-bit range are still accepted; the rows above go one past the lower
    // end and well past the upper.
    const auto bounds = Read(R"({"ageRange":{"ageLower":-2147483648,"ageUpper":2147483647}})");
    EXPECT_EQ(bounds->AgeRange->AgeLower, -2147483648);
    EXPECT_EQ(bounds->AgeRange->AgeUpper, 2147483647);
}

TEST(AgeRatingResponseDeserializer, DatesWithAZoneBecomeLocalTimeAndNumbersUseTheDeviceFormat) {
    // Tokyo is nine hours ahead of UTC with no daylight saving time, so 10:30Z becomes 19:30. In
    // the second text, 10:30 at -02:00 is 12:30 UTC and becomes 21:30.
    ScopedTimeZone tokyo("Asia/Tokyo");
    const auto zoned = Read(R"({"ageRange":{"mostRecentApprovalDate":"2024-05-01T10:30:00Z"}})");
    EXPECT_EQ(zoned->AgeRange->MostRecentApprovalDate, DateTime::At(2024, 5, 1, 19, 30, 0, DateTimeKind::Local));
    const auto offset = Read(R"({"ageRange":{"mostRecentApprovalDate":"2024-05-01T10:30:00.5-02:00"}})");
    DateTime expected = DateTime::At(2024, 5, 1, 21, 30, 0, DateTimeKind::Local);
    // A tick is 100 nanoseconds, so 5,000,000 ticks are the half second in the text.
    expected.sinceEpoch += DateTime::Ticks(5'000'000);
    EXPECT_EQ(offset->AgeRange->MostRecentApprovalDate, expected);
    // Without a zone the time is kept as written and is not shifted to Tokyo.
    const auto unzoned = Read(R"({"ageRange":{"mostRecentApprovalDate":"2024-05-01 10:30"}})");
    EXPECT_EQ(unzoned->AgeRange->MostRecentApprovalDate, DateTime::At(2024, 5, 1, 10, 30));
    // These are a day that does not exist, an hour past 24, unpadded parts and another date order.
    // Each loses only the date; the range is still returned.
    for (const char* bad : {"2024-02-30", "2024-05-01T25:00", "2024-5-1", "01/05/2024"}) {
        const auto result = Read(std::string(R"({"ageRange":{"mostRecentApprovalDate":")") + bad + "\"}}");
        EXPECT_EQ(result->AgeRange->MostRecentApprovalDate, std::nullopt) << bad;
    }

    // The profile is shared by the whole process, so it is reset once the decimal comma has been
    // checked.
    auto profile = Platform::App::Application::Profile();
    profile.decimalSeparator = ',';
    Platform::App::Application::SetProfile(profile);
    EXPECT_EQ(Read(R"({"message":2.5})")->Message, "2,5");
    Platform::App::Application::ResetProfile();
}
