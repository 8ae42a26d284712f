/*
 * Sends age requests to a Java object and routes each answer to the caller's callbacks. The
 * constructor makes that object; both RequestAgeRange overloads then meet in
 * RequestAgeRangeAndroid, which wraps the callbacks in a Java proxy. The proxy's onResult passes
 * the text through the deserializer to HandleResult, which picks the callback. RequestCall links
 * the two ends of one request, so that an exception from a callback can be told from a failed Java
 * call.
 */
#include "SDKs/AgeRating/AgeRatingManager.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "Platform/Java/JavaClass.h"
#include "Platform/Java/JavaProxy.h"
#include "SDKs/AgeRating/AgeRatingLog.h"
#include "SDKs/AgeRating/Native/AndroidContext.h"

namespace AgeRating {
namespace {

constexpr Detail::AgeRatingLog Log{AgeRatingManager::LOG_TAG};

}  // namespace

using Platform::Java::JavaArguments;
using Platform::Java::JavaClass;
using Platform::Java::JavaObject;
using Platform::Java::JavaProxy;
using Platform::Java::JavaValue;

// One request's callbacks, shared by the requesting method and the proxy's handler, so they
// outlive the method when Java answers later. Any of them may be empty and is then skipped.
struct AgeRatingManager::RequestCallbacks {
    SuccessCallback success;
    ErrorCallback error;
    CancelCallback cancel;
};

// What an answer delivered inside requestAgeSignals left behind: when the
// caller's own callback failed there, the same failure comes back out of the
// Java call, and it is the caller's, not a failed request. Written and read
// only on the requesting thread, so it needs no lock.
struct AgeRatingManager::RequestCall {
    // Taken when the object is constructed, so a RequestCall must be created on the thread that
    // makes the Java call.
    const std::thread::id requestingThread = std::this_thread::get_id();
    std::exception_ptr callbackFailure;
};

// The Java proxy of "com.corvane.agerating.AgeRatingCallback": Java's onResult
// with the answer's text reaches _callback.
class AgeRatingManager::AndroidCallback {
public:
    using TextCallback = std::function<void(const std::optional<std::string>& jsonResponse)>;

    explicit AndroidCallback(TextCallback callback) : _callback(std::move(callback)) {}

    void onResult(const std::optional<std::string>& jsonResponse) const {
        if (_callback) _callback(jsonResponse);
    }

    // The handler holds a shared reference to the callback object, which keeps it alive for as
    // long as the handler itself exists.
    static JavaObject CreateProxy(std::shared_ptr<const AndroidCallback> callback) {
        return JavaProxy::Create(CallbackInterface, [callback](std::string_view method, const JavaArguments& arguments) {
            if (method == "onResult") {
                // A call without arguments is read as a default JavaValue. A null text is passed
                // on as nullopt, leaving its meaning to the deserializer.
                const JavaValue& text = arguments.empty() ? JavaValue() : arguments.front();
                callback->onResult(text.IsNull() ? std::nullopt : std::optional(text.As<std::string>("onResult")));
            }
            return JavaValue();
        });
    }

private:
    const TextCallback _callback;
};

AgeRatingManager::AgeRatingManager() {
    InitializeAndroid();
    Log.Info(std::string("AgeRatingManager initialized. Platform supported: ") +
             (IsCurrentPlatformSupported() ? "True" : "False"));
}

// A std::exception from any step is logged and goes no further, so construction still completes.
// _nativeManager then stays null, which is the sign that requests and eligibility checks test
// before they call Java.
void AgeRatingManager::InitializeAndroid() {
    try {
        const JavaObject context = Native::AndroidContext::ApplicationContext();
        _nativeManager = JavaClass::ForName(NativeManagerClass).New({context});
        Log.Info("Android native manager initialized");
    } catch (const std::exception& failure) {
        Log.Error(std::string("Failed to initialize Android native manager: ") + failure.what());
    }
}

void AgeRatingManager::RequestAgeRange(SuccessCallback successCallback, ErrorCallback errorCallback,
                                       CancelCallback cancelCallback) {
    RequestAgeRangeAndroid(std::move(successCallback), std::move(errorCallback), std::move(cancelCallback));
}

void AgeRatingManager::RequestAgeRange(std::vector<std::int32_t>, SuccessCallback successCallback,
                                       ErrorCallback errorCallback, CancelCallback cancelCallback) {
    RequestAgeRangeAndroid(std::move(successCallback), std::move(errorCallback), std::move(cancelCallback));
}

void AgeRatingManager::RequestAgeRangeAndroid(SuccessCallback successCallback, ErrorCallback errorCallback,
                                              CancelCallback cancelCallback) {
    // The parameters are moved from here on; every later step, including the failure paths, must
    // use callbacks instead.
    auto callbacks = std::make_shared<const RequestCallbacks>(
        RequestCallbacks{std::move(successCallback), std::move(errorCallback), std::move(cancelCallback)});
    if (_nativeManager.IsNull()) {
        if (callbacks->error) {
            callbacks->error(AgeRatingError::Make(AgeRatingErrorCode::InternalError, "Android native manager not initialized", true));
        }
        return;
    }
    // Created before the try block because both the handler and the catch clause below need it.
    auto call = std::make_shared<RequestCall>();
    try {
        // The handler captures this local copy and calls the static HandleResult, so it never
        // needs the manager itself. Capturing this would tie a late answer to the manager's
        // lifetime.
        const Native::AgeRatingResponseDeserializer deserializer = _deserializer;
        auto androidCallback = std::make_shared<const AndroidCallback>(
            [deserializer, callbacks, call](const std::optional<std::string>& jsonResponse) {
                try {
                    HandleResult(deserializer.DeserializeResponse(jsonResponse), *callbacks);
                } catch (...) {
                    // Only a failure on the requesting thread is stored: there the Java call is
                    // still on the stack and the outer catch can pick it up. Storing from another
                    // thread would race with that read. The rethrow lets the proxy's caller see
                    // the failure in both cases.
                    if (std::this_thread::get_id() == call->requestingThread) call->callbackFailure = std::current_exception();
                    throw;
                }
            });
        _nativeManager.Call<void>("requestAgeSignals", {AndroidCallback::CreateProxy(std::move(androidCallback))});
    } catch (const std::exception& failure) {
        // The caller's callback failed while the module answered inside the
        // call: that failure is the caller's to see, and the answer already
        // had its one callback.
        if (call->callbackFailure) std::rethrow_exception(call->callbackFailure);
        Log.Error(std::string("Error requesting age signals: ") + failure.what());
        if (callbacks->error) callbacks->error(AgeRatingError::Make(AgeRatingErrorCode::InternalError, failure.what(), true));
    }
}

// Maps one answer to at most one callback; result must not be null. The order matters: not
// available and cancelled are taken out first, every other type except Success is an error, and
// only then is the age range looked at.
void AgeRatingManager::HandleResult(const AgeRatingResultPtr& result, const RequestCallbacks& callbacks) {
    auto fail = [&callbacks](AgeRatingErrorPtr error) {
        if (callbacks.error) callbacks.error(error);
    };
    const AgeRatingResultType type = result->ResultType;
    if (type == AgeRatingResultType::NotAvailable) {
        Log.Info("Age information not available");
        fail(AgeRatingError::Make(AgeRatingErrorCode::ApiNotAvailable, result->Message.value_or("Age information not available")));
    } else if (type == AgeRatingResultType::Cancelled) {
        Log.Info("Request cancelled by user");
        // Cancelling is not reported as an error: without a cancel callback the caller hears
        // nothing.
        if (callbacks.cancel) callbacks.cancel();
    } else if (type != AgeRatingResultType::Success) {
        Log.Error("Error: " + (result->Error ? result->Error->ToString() : std::string()));
        // The answer's own error wins. Without one, an Unknown error is built from the message, or
        // from "Unknown error" when that is absent too.
        fail(result->Error ? result->Error
                           : AgeRatingError::Make(AgeRatingErrorCode::Unknown, result->Message.value_or("Unknown error")));
    } else if (result->AgeRange) {
        Log.Info("Age range received: " + result->AgeRange->ToString());
        if (callbacks.success) callbacks.success(result->AgeRange);
    } else {
        Log.Warning("Success but no age range data");
        fail(AgeRatingError::Make(AgeRatingErrorCode::Unknown, "No age range data received"));
    }
}

void AgeRatingManager::CheckEligibility(EligibilityCallback callback) {
    if (_nativeManager.IsNull()) {
        if (callback) callback(false);
        return;
    }
    // The Java call blocks, so the callback runs on this thread before the method returns. A
    // failed call is reported as false, the same as not eligible; only the log tells them apart.
    try {
        const bool eligible = _nativeManager.Call<bool>("isEligible");
        if (callback) callback(eligible);
    } catch (const std::exception& failure) {
        Log.Error(std::string("Error checking eligibility: ") + failure.what());
        if (callback) callback(false);
    }
}

}  // namespace AgeRating
