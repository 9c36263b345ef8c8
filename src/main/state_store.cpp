/*
 * Stores the page state as one file named kStateFile, leaving all reading and writing to
 * TmpFileManager.
 */
#include "main/state_store.h"

#include "main/tmp_file_manager.h"

namespace sumlet::shell {
namespace {

constexpr std::string_view kStateFile = "sumlet.json";

}  // namespace

// A read that yields nothing gives an empty string instead of an error.
std::string StateStore::get_state() { return TmpFileManager::read_file(kStateFile).value_or(std::string()); }

void StateStore::save_state(std::string_view text) { TmpFileManager::write_file(kStateFile, text); }

}  // namespace sumlet::shell
