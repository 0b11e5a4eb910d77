/*
 * Checks how the device language, the OS type and the network state are chosen from environment
 * variables, fallbacks and an explicit simulation setting. The tests are driven by tables or
 * nested scopes, in which an Environment object sets the variables for one case and restores them
 * when it goes out of scope. The network simulation is state that outlives such a scope, so its
 * test changes it step by step and ends with it back at none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/network.h"

namespace tolvane::engine {
namespace {

// Sets the locale variables of one case and puts the old ones back afterwards.
class Environment {
  public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The text is copied before set() runs, because changing the environment may
            // invalidate the pointer from getenv. An unset variable is kept as nullopt, distinct
            // from one set to an empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            set(name, value);
    }

  private:
    // No value means the variable is removed, not set to empty.
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PlatformDevice, LanguageComesFromTheOverrideThenTheLocale) {
    struct Case {
        std::optional<std::string> override_code, lang, lc_all;
        std::string expected;
    };
    // An empty or unusable override falls through to the locale, LC_ALL comes before LANG, and the
    // plain C and POSIX locales give "en". A full locale name is cut to its language in lower
    // case: "DE_de.UTF-8" gives "de".
    const std::vector<Case> cases = {
        {"ru", "fr_FR.UTF-8", std::nullopt, "ru"},         {"es", std::nullopt, std::nullopt, "es"},
        {"DE_de.UTF-8", std::nullopt, std::nullopt, "de"}, {"", "fr_FR.UTF-8", std::nullopt, "fr"},
        {"x", "pt_BR.UTF-8", std::nullopt, "pt"},  // an override that is no code is ignored
        {std::nullopt, "C", "it_IT.UTF-8", "it"},          {std::nullopt, "C.UTF-8", std::nullopt, "en"},
        {std::nullopt, "POSIX", std::nullopt, "en"},       {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        // LC_MESSAGES and LANGUAGE are cleared in every case, so the settings of the machine
        // running the test cannot change the outcome.
        Environment env({{"TOLVANE_LANGUAGE", c.override_code},
                         {"LANG", c.lang},
                         {"LC_ALL", c.lc_all},
                         {"LC_MESSAGES", std::nullopt},
                         {"LANGUAGE", std::nullopt}});
        EXPECT_EQ(device_language(), c.expected)
            << c.override_code.value_or("-") << " " << c.lang.value_or("-") << " " << c.lc_all.value_or("-");
    }
}

TEST(PlatformDevice, OsTypeIsAndroidUnlessChosen) {
    // An unlisted name such as "windows" gives android, just as an unset or empty variable does.
    const std::vector<std::pair<std::optional<std::string>, OsType>> cases = {
        {std::nullopt, OsType::android}, {"android", OsType::android}, {"ios", OsType::ios},
        {"other", OsType::other},        {"macos", OsType::macos},     {"windows", OsType::android},
        {"", OsType::android},
    };
    for (const auto& [chosen, expected] : cases) {
        Environment env({{"TOLVANE_OS", chosen}});
        EXPECT_EQ(device_os_type(), expected) << chosen.value_or("(unset)");
    }
}

TEST(PlatformNetwork, SimulationOverridesTheSystemAndTheEnvironment) {
    // Taken before anything is simulated, as the value to return to; the test holds whether the
    // machine is online or not.
    const bool system = network_is_connected();
    EXPECT_EQ(network_simulation(), NetworkSimulation::none);
    EXPECT_FALSE(network_is_simulated_offline());

    network_simulate(NetworkSimulation::offline);
    EXPECT_FALSE(network_is_connected());
    EXPECT_TRUE(network_is_simulated_offline());
    network_simulate(NetworkSimulation::online);
    EXPECT_TRUE(network_is_connected());
    {
        // The simulation is still online from the step above, so the variable has no effect until
        // it is set to none within this scope.
        Environment env({{"TOLVANE_OFFLINE", std::string("1")}});
        EXPECT_TRUE(network_is_connected()) << "an explicit simulation wins over the environment";
        network_simulate(NetworkSimulation::none);
        EXPECT_FALSE(network_is_connected());
        EXPECT_TRUE(network_is_simulated_offline());
    }
    {
        // "0" does not count as offline, so the answer is the system's own again.
        Environment env({{"TOLVANE_OFFLINE", std::string("0")}});
        EXPECT_EQ(network_is_connected(), system);
    }
    EXPECT_EQ(network_is_connected(), system);
}

}  // namespace
}  // namespace tolvane::engine
