// SPDX-License-Identifier: MIT
#include "rates/rates_source.h"

#include <cstdlib>

#include "sumlet/logging.h"

namespace sumlet::shell {
namespace {

constexpr std::string_view kOff = "off";
constexpr std::string_view kHttps = "https://";

// The environment's value when set and non-empty, else the build's.
std::string setting(const char* name, std::string_view built) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : std::string(built);
}

// The address to download from: empty for "off" and for anything but https.
std::string download_url(const char* setting_name, std::string url) {
  if (url.empty() || url == kOff) return {};
  if (!url.starts_with(kHttps)) {
    logger("sumlet::rates")->warn("{} is not an https address; that feed is not downloaded", setting_name);
    return {};
  }
  return url;
}

}  // namespace

RatesSettings rates_settings() {
  RatesSettings settings;
  std::string mirror = setting("SUMLET_RATES_URL", SUMLET_DEFAULT_RATES_URL);
  if (mirror == kOff) {
    settings.downloads = false;
    // The copies of the feeds the build would download from are still used.
    mirror = SUMLET_DEFAULT_RATES_URL;
  }
  if (!mirror.empty() && mirror != kOff) {
    for (const char* file : {"coins2.json", "currency.json"}) {
      settings.feeds.push_back({file, download_url("SUMLET_RATES_URL", mirror_file_url(mirror, file))});
    }
    return settings;
  }
  settings.feeds.push_back(
      {"ecb-eurofxref-daily.xml",
       download_url("SUMLET_FIAT_RATES_URL", setting("SUMLET_FIAT_RATES_URL", SUMLET_DEFAULT_FIAT_RATES_URL))});
  settings.feeds.push_back(
      {"coinbase-exchange-rates.json",
       download_url("SUMLET_CRYPTO_RATES_URL", setting("SUMLET_CRYPTO_RATES_URL", SUMLET_DEFAULT_CRYPTO_RATES_URL))});
  return settings;
}

std::string mirror_file_url(std::string_view base, std::string_view file) {
  std::string url(base);
  // "https://mirror.example/sumlet" and ".../sumlet/" name the same base.
  if (!url.ends_with('/')) url += '/';
  return url + "rates/" + std::string(file);
}

std::string url_host(std::string_view url) {
  if (!url.starts_with(kHttps)) return {};
  url.remove_prefix(kHttps.size());
  std::string_view host = url.substr(0, url.find_first_of("/?#"));
  // user:password@ is no part of the name
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  // An IPv6 literal keeps its brackets and loses only the port after them.
  host = host.starts_with('[') ? host.substr(0, host.find(']') + 1) : host.substr(0, host.find(':'));
  return std::string(host);
}

}  // namespace sumlet::shell
