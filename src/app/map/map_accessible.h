#pragma once

namespace orv {

// Makes screen readers see the map widget as a picture whose name is the
// territory under the keyboard's focus ring and whose description tells its
// continent and bonus, owner, armies and the neighbours it reaches. Safe to
// call more than once.
void installMapAccessibility();

}  // namespace orv
