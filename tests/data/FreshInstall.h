#pragma once
#include <gtest/gtest.h>

#include <string>

// Every test starts as a fresh installation: an empty store in its own temporary writable
// folder, the fixture folder as the only resource path, a virtual clock on a whole minute,
// English as the device language, and no Utils instance or loaded texts.
class FreshInstall : public ::testing::Test {
  protected:
    // 2023-11-14 22:13:00 UTC.
    static constexpr double kStartSeconds = 1'699'999'980.0;

    void SetUp() override;
    void TearDown() override;

    // Closes and reopens the store from its file, as a restart of the app does.
    static void restartStore();
    static std::string fixtureDir();
    const std::string& tempDir() const { return tempDir_; }
    // Writes a file into the temporary folder and returns its path.
    std::string writeTempFile(const std::string& name, const std::string& content) const;

  private:
    std::string tempDir_;
};
