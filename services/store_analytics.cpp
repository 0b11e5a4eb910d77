/*
 * Appends each purchase report to a list in memory, in call order, and logs the same values;
 * nothing here removes an entry.
 */
#include "services/store_analytics.h"

#include "core/log.h"

namespace tolvane {

void analytics_product_purchase(const std::string& product_id, const std::string& group, double amount,
                                double price, const std::string& currency) {
    analytics_product_purchases.push_back({product_id, group, amount, price, currency});
    log("analytics purchase", product_id, group, amount, price, currency);
}

}  // namespace tolvane
