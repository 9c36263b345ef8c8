// SPDX-License-Identifier: MIT
#include "shell/bridge/external_link.h"

#include <gtest/gtest.h>

namespace sumlet::shell {
namespace {

TEST(ExternalLink, WebAndMailAddressesGoOut) {
  for (const char* uri :
       {"https://example.org/", "http://example.org/a?b=c#d", "HTTPS://Example.org", "https://user@example.org/",
        "mailto:ann@example.org", "MAILTO:ann@example.org,bob@example.org"}) {
    EXPECT_TRUE(opens_externally(uri)) << uri;
  }
}

TEST(ExternalLink, EverythingElseStays) {
  for (const char* uri : {"file:///etc/passwd",
                          "tel:123",
                          "ftp://example.org/",
                          "javascript:alert(1)",
                          "data:text/html,x",
                          "app://localhost/index.html",
                          "about:blank",
                          "https://",
                          "https:///path",
                          "https://?q",
                          "http:example.org",
                          "mailto:",
                          "mailto:?to=ann@example.org",
                          "mailto:ann@example.org?subject=Hi",
                          "mailto:ann@example.org?attach=/home/ann/.ssh/id_rsa",
                          "mailto:a@b.org?ATTACH=~/x",
                          "https://example.org/a b",
                          "https://example.org/\n",
                          "xhttps://example.org",
                          "smb://host/share",
                          "ssh://host",
                          ""}) {
    EXPECT_FALSE(opens_externally(uri)) << uri;
  }
}

}  // namespace
}  // namespace sumlet::shell
