// SPDX-License-Identifier: MIT
#include "updater/update_manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace sumlet::shell {
namespace {

using nlohmann::json;

// A missing optional member yields an empty string. A member that is present but not a string
// throws even when it is optional, so "notes": null is refused.
std::string text_member(const json& manifest, const char* name, bool required) {
  const auto found = manifest.find(name);
  if (found == manifest.end()) {
    if (required) throw std::invalid_argument(std::string("update manifest has no \"") + name + "\"");
    return {};
  }
  if (!found->is_string()) throw std::invalid_argument(std::string("update manifest's \"") + name + "\" is not text");
  return found->get<std::string>();
}

// curl would take other schemes, spaces or control characters in its own ways; none belongs in a release address.
bool is_https_address(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (!url.starts_with(scheme)) return false;
  const std::string_view rest = url.substr(scheme.size());
  return !rest.empty() && rest[0] != '/' &&
         std::all_of(rest.begin(), rest.end(), [](char c) { return c > ' ' && c != '\x7f'; });
}

}  // namespace

UpdateManifest::UpdateManifest(SemanticVersion version, std::string url, std::string signature, std::string notes)
    : version_(std::move(version)), url_(std::move(url)), signature_(std::move(signature)), notes_(std::move(notes)) {}

UpdateManifest UpdateManifest::parse(std::string_view text) {
  // With exceptions turned off, invalid JSON comes back as a discarded value instead of throwing.
  const json manifest = json::parse(text, nullptr, false);
  if (manifest.is_discarded()) throw std::invalid_argument("update manifest is not JSON");
  if (!manifest.is_object()) throw std::invalid_argument("update manifest is not a JSON object");

  // SemanticVersion throws std::invalid_argument itself when the version text is not semantic.
  SemanticVersion version(text_member(manifest, "version", true));
  std::string url = text_member(manifest, "url", true);
  if (!is_https_address(url)) throw std::invalid_argument("update manifest's \"url\" is not an https:// address");
  std::string signature = text_member(manifest, "signature", true);
  // Only emptiness is checked here; the signature's format is checked when it is verified.
  if (signature.empty()) throw std::invalid_argument("update manifest's \"signature\" is empty");
  return UpdateManifest(std::move(version), std::move(url), std::move(signature),
                        text_member(manifest, "notes", false));
}

}  // namespace sumlet::shell
