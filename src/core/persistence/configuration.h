#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "model/game.h"
#include "port/message_port.h"

namespace orv {

inline constexpr size_t kConfigurationSize = 1440;
inline constexpr std::string_view kConfigurationName = "WinOrva.CNF";
// At the start of the configuration file and again at its end.
inline constexpr std::string_view kConfigurationMagic = "WinOrvaV01.4";

// Where the configuration lives, from the values of XDG_CONFIG_HOME and HOME
// as the caller read them: $XDG_CONFIG_HOME/orvantis/WinOrva.CNF, else
// $HOME/.config/orvantis/WinOrva.CNF (a relative XDG_CONFIG_HOME is ignored,
// as the XDG rules ask), else the bare name in the working directory.
std::string configurationPath(std::string_view xdgConfigHome, std::string_view home);

std::vector<uint8_t> encodeConfiguration(const Game& g);

// Reads the file's settings into g; false, with g untouched, when the bytes
// are short or a magic differs. A value outside its range is brought into it
// (value_ranges.h), every other value kept as the file holds it.
bool decodeConfiguration(std::span<const uint8_t> bytes, Game& g);

// 1 when the whole file was read. No message on failure: the caller applies
// the defaults. The file itself is only read, never rewritten: values brought
// into their range reach it when the user saves the configuration.
int readConfiguration(Game& g, const std::string& path);

// 1 when the whole file was written; creates the file's folder if needed.
int writeConfiguration(const Game& g, const std::string& path, MessagePort& messages,
                       const WriteCall& write = {});

}  // namespace orv
