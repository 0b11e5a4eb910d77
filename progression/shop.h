// The shop as the rest of the game opens it.
#pragma once

namespace tolvane {

// Opens the shop sheet of the type (0 the coin shop); 0 when it is refused. This least version has no
// shop to open and refuses every time.
double shop_create(double type);

}  // namespace tolvane
