// The desktop's stand-in for the store. Prices come from data/store/products.json. A purchase asks a
// person on a confirm screen (drawn by the game above, through StoreWorld); a confirmed purchase is
// written to a ledger beside the save area before it is answered, so that one a kill cut short is
// delivered again at the next start until the game finishes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "services/store.h"

namespace tolvane {

// What the stand-in asks of the screens: to show its confirm screen for a product. The screen answers
// with store_desktop_answer. The inert default shows nothing and answers nothing.
class StoreWorld {
  public:
    virtual ~StoreWorld() = default;
    virtual void confirm_screen_show(const std::string& /*product_id*/, const std::string& /*title*/,
                                     const std::string& /*price*/) {}
};
inline StoreWorld& store_world() {
    return WorldSlot<StoreWorld>::get();
}

struct store_ledger_entry {
    std::string transaction_id;
    std::string product_id;
    bool finished = false;
};

// The ledger's text read back; nullopt for a text that is not a ledger (not JSON, a wrong type, a
// truncated file), which the caller refuses with a log line.
std::optional<std::vector<store_ledger_entry>> store_ledger_parse(std::string_view text);
std::string store_ledger_text(const std::vector<store_ledger_entry>& entries);

// The ledger file's path: beside the save area, so that the game's own restart keeps it.
std::string store_ledger_path();
// The ledger as it stands on disk; empty when missing or refused.
std::vector<store_ledger_entry> store_ledger_read();

// Frames between the person's confirm and the "purchased" answer, as a payment takes a moment.
inline constexpr int store_desktop_answer_frames = 30;

class StoreDesktop : public Store {
  public:
    std::string price_text(const std::string& product_id) override;
    void purchase(const std::string& product_id) override;
    void finish(const std::string& transaction_id) override;
    void redeliver_unfinished() override;

    // The product's name as the store lists it; "" for one it does not sell.
    std::string title(const std::string& product_id);
};

// The confirm screen's answer for the product: confirmed records the transaction and answers
// "purchased"; otherwise "cancelled".
void store_desktop_answer(const std::string& product_id, bool confirmed);

}  // namespace tolvane
