// A fresh save folder for each test, through TOLVANE_SAVE_DIR.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// SetUp and TearDown run around each test, so a fixture that overrides them must call these too.
class SaveDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps test programs that run at the same time apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_core_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        unsetenv("TOLVANE_SAVE_DIR");
    }
    // `name` may hold folders: "a/b.json" creates "a" first. Binary mode keeps line breaks as
    // given.
    void put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A missing file also reads as ""; exists() tells the two apart.
    std::string contents(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(dir_ / name); }
    std::filesystem::path dir_;
};
