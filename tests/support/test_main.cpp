// The main of every test program: the environment a test needs by default (offscreen video, the
// dummy audio driver, the source data folder) unless the caller chose otherwise, and the screens'
// answers to the story engine, since the tests drive the story with the real screens. A test that
// stands a fake in for one of them restores these answers when the fake goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/wiring.h"

namespace {

// The device a test pretends to be lives in the environment (TOLVANE_OS, TOLVANE_DATA_DIR, …): every
// test starts from the program's own, whatever the test before it set, so a program's tests pass in
// any order.
class DeviceEnvironment : public ::testing::EmptyTestEventListener {
  public:
    DeviceEnvironment() : start_(ours()) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        for (const auto& [name, value] : ours())
            if (!start_.contains(name))
                unsetenv(name.c_str());
        for (const auto& [name, value] : start_)
            setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    static std::map<std::string, std::string> ours() {
        std::map<std::string, std::string> found;
        for (char** entry = environ; *entry; ++entry) {
            const char* equals = std::strchr(*entry, '=');
            if (equals && std::strncmp(*entry, "TOLVANE_", 8) == 0)
                found.emplace(std::string(*entry, static_cast<std::size_t>(equals - *entry)),
                              std::string(equals + 1));
        }
        return found;
    }
    const std::map<std::string, std::string> start_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeviceEnvironment);
    const tolvane::StoryWiring story;
    return RUN_ALL_TESTS();
}
