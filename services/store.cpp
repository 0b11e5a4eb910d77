/*
 * Passes requests to the store in force and holds its answers in one queue until the controller's
 * step hands them to the handler. Stores fill the queue through store_deliver, so an answer never
 * reaches the handler inside the call that queued it.
 */
#include "services/store.h"

#include <deque>

#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "services/store_desktop.h"

namespace tolvane {
namespace {

struct queued_answer {
    store_answer answer;
    int frames_left;
};

Store* installed_store = nullptr;
store_answer_handler answer_handler;
std::deque<queued_answer> answers;

// Built on first use, so a run that always has another store installed never creates it.
StoreDesktop& desktop_store() {
    static StoreDesktop desktop;
    return desktop;
}

}  // namespace

Store& store() {
    return installed_store ? *installed_store : desktop_store();
}

// Only the pointer is kept, so the store must outlive its use here or be replaced first.
void store_install(Store* s) {
    installed_store = s;
}

std::string store_price_text(const std::string& product_id) {
    return store().price_text(product_id);
}

void store_purchase(const std::string& product_id) {
    log("store purchase", product_id);
    store().purchase(product_id);
}

void store_finish(const std::string& transaction_id) {
    store().finish(transaction_id);
}

void store_set_answer_handler(store_answer_handler handler) {
    answer_handler = std::move(handler);
}

void store_deliver(const store_answer& answer, int frames) {
    answers.push_back({answer, frames});
}

std::size_t store_answers_waiting() {
    return answers.size();
}

void o_store_controller::on_step() {
    // A handler may queue further answers (a retry): take only those due before it runs.
    std::vector<store_answer> due;
    // An answer queued with 2 is counted down on two steps and handed over on the third. erase
    // returns the next element, so only the other branch advances.
    for (auto it = answers.begin(); it != answers.end();) {
        if (it->frames_left <= 0) {
            due.push_back(it->answer);
            it = answers.erase(it);
        } else {
            --it->frames_left;
            ++it;
        }
    }
    for (const store_answer& answer : due) {
        log("store answer", answer.product_id, answer.result, answer.transaction_id);
        if (answer_handler)
            answer_handler(answer);
    }
}

void store_controller_start() {
    engine::Runtime& rt = engine::runtime();
    // An existing controller also means the redelivery was already asked for; repeating it would
    // queue unfinished purchases twice.
    if (!rt.all<o_store_controller>().empty())
        return;
    rt.create<o_store_controller>(0, 0, 0)->persistent = true;
    store().redeliver_unfinished();
}

}  // namespace tolvane
