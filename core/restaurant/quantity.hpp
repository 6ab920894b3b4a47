#pragma once

// Stock quantities are plain doubles in the item's own unit. Sums and
// differences of decimal quantities pick up binary noise (5 − 0.2 − 0.2 − 0.2
// gives 4.3999999999999995); every stored quantity passes through here so
// that the kitchen sees 4.4.
namespace roomvale::restaurant {

// `quantity` settled to nine decimal places, the finest step any unit is
// typed in; whole numbers and short decimals come back exactly.
double exact_quantity(double quantity);

}  // namespace roomvale::restaurant
