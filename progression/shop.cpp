#include "progression/shop.h"

namespace tolvane {

double shop_create(double) {
    return 0;
}

}  // namespace tolvane
