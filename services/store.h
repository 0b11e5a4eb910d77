// The store that takes real money for coin packs and offers. The game asks through the free functions
// below; the store in force answers later, through the store controller's step, like the other
// services. The desktop build's store is a local stand-in (services/store_desktop.h); tests put a fake
// of the same interface in its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// A purchase's outcome as the store reports it: "purchased" (with its transaction id), "cancelled" or
// "failed".
struct store_answer {
    std::string product_id;
    std::string result;
    std::string transaction_id;
};

class Store {
  public:
    virtual ~Store() = default;
    // The localised price of a product; "" for one the store does not sell.
    virtual std::string price_text(const std::string& product_id) = 0;
    // Starts a purchase; the answer comes later through store_deliver.
    virtual void purchase(const std::string& product_id) = 0;
    // The game has granted the transaction's goods: the store stops delivering it.
    virtual void finish(const std::string& transaction_id) = 0;
    // Once at start: queues again every purchase that was paid for and never finished.
    virtual void redeliver_unfinished() {}
};

// The store in force: the one installed, else the desktop stand-in. nullptr restores the stand-in; the
// caller keeps ownership.
Store& store();
void store_install(Store* store);

std::string store_price_text(const std::string& product_id);
void store_purchase(const std::string& product_id);
void store_finish(const std::string& transaction_id);

// Who hears the answers: the game's purchase flow sets it once.
using store_answer_handler = std::function<void(const store_answer&)>;
void store_set_answer_handler(store_answer_handler handler);

// Queues an answer to reach the handler `frames` steps of the store controller later (0: its next
// step). Stores call it; answers queued while no controller exists wait for one.
void store_deliver(const store_answer& answer, int frames = 0);
// Answers queued and not yet handed over.
std::size_t store_answers_waiting();

// The run's one store controller: it hands queued answers to the handler.
class o_store_controller : public engine::Instance {
  public:
    void on_step() override;
};

// Makes the controller when none exists, and has the store redeliver what it owes (once a run).
void store_controller_start();

}  // namespace tolvane
