#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "Platform/Java/JavaClass.h"
#include "Platform/Java/JavaError.h"
#include "Platform/Java/JavaPlayer.h"
#include "Platform/Java/JavaProxy.h"
#include "Platform/Java/JavaVm.h"
#include "Tests/Support/JavaStandIns.h"

using namespace Platform::Java;

namespace {

class JavaBridge : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::UseJavaStandIns({"BridgeFixtures"});
        referencesBefore_ = JavaVm::LiveReferenceCount();
    }
    void TearDown() override {
        EXPECT_EQ(JavaVm::LiveReferenceCount(), referencesBefore_) << "every reference is released";
    }

    static JavaClass Sample() { return JavaClass::ForName("com.gameruntime.fixtures.Sample"); }

    std::size_t referencesBefore_ = 0;
};

std::string Text(const JavaValue& value) { return value.As<std::string>("test"); }

}  // namespace

TEST_F(JavaBridge, FindsMethodsConstructorsAndFieldsByNameAndArgumentTypes) {
    const JavaClass sample = Sample();
    EXPECT_EQ(sample.CallStatic<std::int32_t>("add", {2, 3}), 5);
    EXPECT_EQ(sample.CallStatic<std::int64_t>("twice", {std::int64_t{1} << 40}), std::int64_t{1} << 41);
    EXPECT_EQ(sample.CallStatic<std::int64_t>("twice", {21}), 42) << "an int widens to a long parameter";
    EXPECT_DOUBLE_EQ(sample.CallStatic<double>("half", {3}), 1.5);
    EXPECT_EQ(Text(sample.GetStatic("greeting")), "hello");
    EXPECT_TRUE(sample.InvokeStatic("nothing").IsNull());
    EXPECT_TRUE(sample.CallStatic<JavaObject>("nothing").IsNull());
    EXPECT_TRUE(sample.InvokeStatic("echo", {nullptr}).IsNull());

    EXPECT_EQ(sample.New().Call<std::string>("label"), "default");
    EXPECT_EQ(sample.New({"x"}).Call<std::string>("label"), "x");
    const JavaObject numbered = sample.New({7, "x"});
    EXPECT_EQ(numbered.Call<std::string>("label"), "x#7");
    EXPECT_EQ(numbered.ClassName(), "com.gameruntime.fixtures.Sample");

    // The most specific overload for each argument's type.
    const struct {
        JavaValue argument;
        const char* expected;
    } overloads[] = {
        {5, "int 5"},          {std::int64_t{5}, "long 5"}, {2.5, "double 2.5"},
        {true, "boolean true"}, {"text", "String text"},     {numbered, "Object com.gameruntime.fixtures.Sample@"},
    };
    for (const auto& overload : overloads) {
        EXPECT_EQ(numbered.Call<std::string>("describe", {overload.argument}).rfind(overload.expected, 0), 0u)
            << overload.expected;
    }
}

TEST_F(JavaBridge, JavaExceptionsAndMisusesArriveAsErrorsWithTheirMessage) {
    const JavaClass sample = Sample();
    auto failure = [](auto&& call) {
        try {
            call();
        } catch (const JavaError& error) {
            return std::make_pair(std::string(error.what()), error.ExceptionClass());
        }
        return std::make_pair(std::string("no error"), std::string());
    };
    EXPECT_EQ(failure([&] { sample.CallStatic<void>("fail", {"module offline"}); }),
              std::make_pair(std::string("module offline"), std::string("java.lang.IllegalStateException")));
    EXPECT_EQ(failure([&] { sample.New().Call<void>("failWithoutMessage"); }).first,
              "java.lang.UnsupportedOperationException");
    EXPECT_EQ(failure([] { JavaClass::ForName("com.example.Missing"); }),
              std::make_pair(std::string("com.example.Missing"), std::string("java.lang.ClassNotFoundException")));
    EXPECT_NE(failure([&] { sample.CallStatic<void>("add", {1}); }).first.find("no static com.gameruntime.fixtures.Sample.add takes (java.lang.Integer)"),
              std::string::npos);
    EXPECT_NE(failure([&] { sample.GetStatic("missing"); }).second, "");
    EXPECT_EQ(failure([&] { sample.CallStatic<bool>("echo", {"x"}); }).first, "echo gave a text, not a boolean");
    EXPECT_EQ(failure([] { JavaObject().Call<void>("toString"); }).first,
              "cannot call toString on a null Java object");
    EXPECT_EQ(failure([&] { sample.CallStatic<std::string>("echo", {std::string("\xff")}); }).first,
              "text is not UTF-8 (bad byte at offset 0)");
}

TEST_F(JavaBridge, TextsCrossAsUtf16SoEveryCharacterSurvives) {
    const JavaClass sample = Sample();
    const std::string text = "年龄 😀 ü \u00e9\U0001F680";
    EXPECT_EQ(sample.CallStatic<std::string>("echo", {text}), text);
    EXPECT_EQ(sample.CallStatic<std::int32_t>("codePoints", {"😀"}), 1);
    EXPECT_EQ(sample.CallStatic<std::string>("echo", {std::string("a\0b", 3)}), std::string("a\0b", 3));
}

TEST_F(JavaBridge, ProxiesDispatchByMethodNameOnTheCallingJavaThread) {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::atomic<std::thread::id> lastThread;
    JavaObject echo = JavaProxy::Create("com.gameruntime.fixtures.Echo", [&](std::string_view method, const JavaArguments& arguments) -> JavaValue {
        std::lock_guard lock(mutex);
        calls.emplace_back(method);
        lastThread = std::this_thread::get_id();
        if (method == "echo") {
            const std::string text = arguments.at(0).As<std::string>("echo");
            if (text == "throw") throw std::runtime_error("native boom 😀");
            return "re: " + text;
        }
        if (method == "count") return arguments.at(0).As<std::int32_t>("a") + static_cast<std::int32_t>(arguments.at(1).As<std::int64_t>("b"));
        return {};
    });
    const JavaClass sample = Sample();
    EXPECT_EQ(sample.CallStatic<std::string>("callEcho", {echo, "hi"}), "re: hi");
    EXPECT_EQ(lastThread.load(), std::this_thread::get_id());
    EXPECT_EQ(sample.CallStatic<std::string>("callEchoOnNewThread", {echo, "there"}), "re: there");
    EXPECT_NE(lastThread.load(), std::this_thread::get_id()) << "the handler runs on the Java thread that called";
    EXPECT_EQ(sample.CallStatic<std::int32_t>("callCount", {echo}), 42);
    sample.CallStatic<void>("callPing", {echo});
    EXPECT_EQ(sample.CallStatic<std::string>("catchFromEcho", {echo, "throw"}), "caught RuntimeException: native boom 😀")
        << "a C++ exception reaches Java as a RuntimeException, never across the JNI frame";
    EXPECT_TRUE(sample.CallStatic<bool>("behavesAsObject", {echo, sample.New()}));
    EXPECT_EQ(calls, (std::vector<std::string>{"echo", "echo", "count", "ping", "echo"}))
        << "equals, hashCode and toString never reach the handler";

    EXPECT_THROW(JavaProxy::Create("com.gameruntime.fixtures.Sample", {}), JavaError);
    EXPECT_THROW(JavaProxy::Create("com.example.Missing", {}), JavaError);
}

TEST_F(JavaBridge, NativeThreadsAreAttachedWhenTheyCallIn) {
    std::string fromThread;
    std::thread worker([&] {
        fromThread = Sample().CallStatic<std::string>("echo", {"from a native thread"});
    });
    worker.join();
    EXPECT_EQ(fromThread, "from a native thread");
}

TEST_F(JavaBridge, TheClassPathDecidesWhichClassesAreFoundAndThePlayerIsAlwaysThere) {
    const JavaObject activity = JavaClass::ForName(JavaPlayer::ClassName).GetStatic(JavaPlayer::CurrentActivityField).As<JavaObject>("activity");
    const JavaObject context = activity.Call<JavaObject>("getApplicationContext");
    EXPECT_EQ(context.Call<std::string>("getPackageName"), "com.gameruntime.app");
    EXPECT_TRUE(context.Equals(context.Call<JavaObject>("getApplicationContext")));

    JavaVm::UseClassPath({});
    EXPECT_THROW(Sample(), JavaError);
    EXPECT_NO_THROW(JavaClass::ForName(JavaPlayer::ClassName));
    EXPECT_THROW(JavaVm::UseClassPath({"/nonexistent/Missing.jar"}), JavaError);
    EXPECT_THROW(JavaVm::Configure(JavaVm::DefaultOptions()), JavaError) << "the JVM runs already";
}

TEST_F(JavaBridge, AProxysHandlerIsReleasedOnceJavaLetsGoOfTheProxy) {
    auto held = std::make_shared<int>(0);
    {
        JavaObject echo = JavaProxy::Create("com.gameruntime.fixtures.Echo", [held](std::string_view, const JavaArguments&) {
            return JavaValue("kept");
        });
        EXPECT_EQ(Sample().CallStatic<std::string>("callEcho", {echo, "x"}), "kept");
        EXPECT_GE(JavaProxy::LiveHandlerCount(), 1u);
        EXPECT_EQ(held.use_count(), 2) << "Java still holds the proxy, so its handler lives";
    }
    // The JVM's cleaner thread releases the handler after a collection; bounded wait for that thread.
    const JavaClass system = JavaClass::ForName("java.lang.System");
    const JavaClass thread = JavaClass::ForName("java.lang.Thread");
    for (int attempt = 0; attempt < 200 && held.use_count() > 1; ++attempt) {
        system.CallStatic<void>("gc");
        thread.CallStatic<void>("sleep", {std::int64_t{10}});
    }
    EXPECT_EQ(held.use_count(), 1) << "the handler and what it held are released with the proxy";
}
