/*
 * Points the engine's persistent data path at a folder named after the running test, and gathers
 * log lines from set-up until teardown. WriteRaw and ReadRaw reach that folder directly in binary
 * mode, so a test can plant a file and compare exact bytes without the code under test. The
 * listener and CountLines share the lines under one mutex.
 */
#pragma once
// Shared by the data tests: a fresh persistent data folder per test, the
// lines the log receives, and whole-file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"

namespace datatest {

class DataFolderTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        root = testsupport::TempDir(
            "data-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::Application::SetPersistentDataPath(root);
        listener = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture is destroyed.
        engine::Log::RemoveListener(listener);
        std::filesystem::remove_all(root);
    }

    std::string PathOf(const std::string& name) const { return root + "/" + name; }
    void WriteRaw(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    // A missing file reads as "", just like an empty one.
    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int CountLines(const std::string& prefix) {
        std::lock_guard lock(mutex);
        int n = 0;
        // Searching back from position 0 can match only at the line's start.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    std::string root;
    std::mutex mutex;
    std::vector<std::string> lines;
    int listener = 0;
};

}  // namespace datatest
