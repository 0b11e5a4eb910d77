// The outside addresses of config.json reach the browser or the mail composer only as web pages and
// mail links: any other scheme is logged and the default stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/values.h"
#include "shell/settings_addresses.h"

namespace tolvane {
namespace {

// Checks which configured addresses game_address hands on, by writing a config.json of one entry
// into a temporary data folder and asking for that key. An environment variable names the folder;
// SetUp keeps its earlier value and TearDown writes that back before the folder is deleted. Each
// case asks twice, with the file and again without it, and the second answer is the default that a
// refused address must fall back to.
class SettingsAddressesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* data = std::getenv("TOLVANE_DATA_DIR");
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        previous_ = data ? data : "";
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_addresses_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        setenv("TOLVANE_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("TOLVANE_DATA_DIR", previous_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    std::string address(const std::string& key, const std::string& value) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // written out before game_address reads it.
        std::ofstream(dir_ / "config.json") << Value{{key, value}}.dump();
        return game_address(key);
    }
    std::filesystem::path dir_;
    std::string previous_;
};

TEST_F(SettingsAddressesTest, OnlyWebPagesAndMailLinksAreTakenAndTheRestIsLogged) {
    struct Case {
        const char* key;
        const char* value;
        bool taken;
    };
    // httpsx is there because a check for the bare prefix https would let it through. Mail links
    // need their scheme under the web keys, while support_email takes a bare address without a
    // query.
    const Case cases[] = {
        {"website_url", "https://maker.example.net/", true},
        {"website_url", "HTTP://maker.example.net", true},
        {"privacy_policy_url", "mailto:privacy@example.net", true},
        {"website_url", "file:///etc/passwd", false},
        {"website_url", "javascript:alert(1)", false},
        {"website_url", "ms-settings:network", false},
        {"website_url", "/usr/bin/xterm", false},
        {"website_url", "https://maker.example.net/\n--flag", false},
        {"photography_page_url", "httpsx://photo.example.net", false},
        {"support_email", "help@example.net", true},
        {"support_email", "help@example.net?cc=all@example.net", false},
        {"support_email", "file:///help@example.net", false},
        {"support_email", "no address", false},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const std::string given = address(c.key, c.value);
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::filesystem::remove(dir_ / "config.json");
        // Asked after the capture has ended, so nothing logged by this call mixes into err.
        const std::string fallback = game_address(c.key);
        if (c.taken) {
            EXPECT_EQ(given, c.value) << c.key;
            EXPECT_EQ(err, "") << c.value;
        } else {
            EXPECT_EQ(given, fallback) << c.value;
            EXPECT_NE(err.find("is not an https, http or mailto one"), std::string::npos) << c.value;
            EXPECT_NE(err.find(c.key), std::string::npos) << err;
        }
    }
}

}  // namespace
}  // namespace tolvane
