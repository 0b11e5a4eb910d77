// The purchase report the analytics service takes for the shop's sales. The desktop has no analytics
// network: each report is kept in memory for the run and logged.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

struct analytics_purchase {
    std::string product_id;
    std::string group;
    double amount = 0;
    double price = 0;
    std::string currency;
};

inline std::vector<analytics_purchase> analytics_product_purchases;

void analytics_product_purchase(const std::string& product_id, const std::string& group, double amount,
                                double price, const std::string& currency);

}  // namespace tolvane
