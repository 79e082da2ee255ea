#pragma once
// A fixture for tests that change the app's global state: the headless flag
// and the persistent data path. It saves both before the test and restores
// them after it, however the test ends, so a failed assertion cannot leak a
// data folder or a headless run into the tests after it.
//
// Saved in the constructor and restored in the destructor rather than in
// SetUp/TearDown, so a derived fixture that overrides those without calling
// the base still gets it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"

namespace testsupport {

class AppStateTest : public testing::Test {
  protected:
    AppStateTest()
        : savedHeadless_(engine::Application::IsHeadless()),
          savedDataPath_(engine::Application::PersistentDataPath()) {}
    ~AppStateTest() override {
        engine::Application::SetHeadless(savedHeadless_);
        engine::Application::SetPersistentDataPath(savedDataPath_);
    }

  private:
    bool savedHeadless_;
    std::string savedDataPath_;
};

}  // namespace testsupport
