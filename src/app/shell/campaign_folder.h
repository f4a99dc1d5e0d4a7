#pragma once

#include <QString>

namespace orv {

// The folder of the campaigns we ship: beside an installed program in
// ../share/orvantis/campaigns, else the one of the source tree it was built
// from. Empty when neither exists.
QString shippedCampaignFolder();

}  // namespace orv
