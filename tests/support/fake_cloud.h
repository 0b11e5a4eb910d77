// A cloud saved-data service for tests (services/cloud_save.h): the records stored, the sign-ins and
// synchronisations asked, and the answers a test decides; in force from construction to destruction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "services/cloud_save.h"
#include "support/fake_worlds.h"

namespace tolvane::testing {

class FakeCloudPlatform : public ScopedWorld<CloudPlatform> {
  public:
    bool is_available() override { return available; }
    bool is_signed_in() override { return signed_in; }
    void sign_in_start() override { ++sign_ins; }
    double sync_request() override {
        syncs.push_back(next_id);
        return next_id++;
    }
    void save(const std::string& text, const std::string& description) override {
        stored.push_back(text);
        descriptions.push_back(description);
    }
    bool key_read_awaited(const std::string& key) override {
        if (key_later)
            keys_read.push_back(key);
        return key_later;
    }
    std::optional<std::string> key_read(const std::string& key) override {
        keys_read.push_back(key);
        return slot;
    }
    void key_store(const std::string& key, const std::string& text) override {
        keys_stored.push_back(key);
        stored.push_back(text);
    }
    // The newest record stored, decoded; undefined before the first.
    Value last_record() const { return stored.empty() ? Value() : Value::parse(stored.back()); }

    bool available = true;
    bool signed_in = false;
    int sign_ins = 0;
    double next_id = 7;
    std::vector<double> syncs;
    std::vector<std::string> stored, descriptions, keys_read, keys_stored;
    std::optional<std::string> slot = std::string();
    // The key's text comes later, as a "cloud_key" answer the test posts.
    bool key_later = false;
};

class FakeCloudWorld : public ScopedWorld<CloudWorld> {
  public:
    bool is_in_mini_game() override { return in_level; }
    bool is_intro_running() override { return intro; }
    std::string game_version() override { return "Tolvane test"; }
    bool in_level = false;
    bool intro = false;
};

}  // namespace tolvane::testing
