// The Android bridge over an embedded JVM, for tests: one JVM per test process with the compiled
// stand-ins of the Android side on its class path, and a fresh bridge (its activity a new stand-in
// activity) for each test. The stand-ins' record of calls is cleared before each test. Without a JDK
// at configure time every test using this fixture is skipped with the reason.
#pragma once

#include "platform/android/AndroidBridge.h"

#ifdef TORVANE_JAVA_CLASSES
#include "platform/android/EmbeddedJvm.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace torvane::test {

class JvmFixture : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef TORVANE_JAVA_CLASSES
        GTEST_SKIP() << "no JDK was found when this build was configured (install openjdk-17-jdk-headless or "
                        "set JAVA_HOME): the embedded-JVM tests of the Android bridge are skipped";
#else
        std::string error;
        EmbeddedJvm* jvm = EmbeddedJvm::Start(TORVANE_JAVA_CLASSES, error);
        ASSERT_NE(jvm, nullptr) << error;
        bridge = jvm->NewBridge("android.app.Activity");
        ASSERT_NE(bridge, nullptr);
        ASSERT_TRUE(bridge->CallStatic("torvane.test.Calls", "clear", "()V"));
#endif
    }

    // The stand-ins' calls since the test began, one a line.
    std::string Calls() {
        return AsString(bridge->CallStatic("torvane.test.Calls", "joined", "()Ljava/lang/String;"));
    }
    // Returns once the work posted to the activity's UI thread so far has run.
    void AwaitUi() {
        ASSERT_TRUE(bridge->Call(bridge->CurrentActivity(), "awaitUi", "()V"));
    }

    std::unique_ptr<AndroidBridge> bridge;
};

}  // namespace torvane::test
