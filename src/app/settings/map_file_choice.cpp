/*
 * Asks for a map file through the dialog and message ports and records the answer in the game. The
 * path is stored as the bytes the chooser returned, while the title is decoded from path bytes and
 * re-encoded as game text.
 */
#include "settings/map_file_choice.h"

#include <string>

#include "model/game.h"
#include "model/text_field.h"
#include "persistence/file_choice.h"
#include "settings/game_text.h"

namespace orv {

FileDialogRequest mapFileRequest()
{
    return {"", {{"Maps (*.MAP)", "*.MAP"}, {"All Files (*.*)", "*.*"}}, ""};
}

int chooseMapFile(Game& g, FileDialogPort& dialogs, MessagePort& messages)
{
    setText(g.state.mapPath, "");
    setText(g.map.mapTitle, "");
    const FileChoice choice =
        chooseFile(FileDialogKind::Open, mapFileRequest(), messages, dialogs, g.state.mapPath.size() - 1);
    if (choice.outcome != FileDialogOutcome::Chosen) return 0;
    setText(g.state.mapPath, choice.path);
    const size_t slash = choice.path.find_last_of('/');
    // "/maps/World.MAP" gives "World.MAP"; a path without a slash is its own name.
    const std::string name = slash == std::string::npos ? choice.path : choice.path.substr(slash + 1);
    setText(g.map.mapTitle, toGameText(fromPathBytes(name), g.map.mapTitle.size() - 1));
    return 1;
}

}  // namespace orv
