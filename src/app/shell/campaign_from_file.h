#pragma once

#include <string>

namespace orv {

class MainWindow;

// Load Campaign without its file dialog: the campaign at path (a file the
// program was started with, for instance from the file manager).
void loadCampaignFrom(MainWindow& window, const std::string& path);

}  // namespace orv
