#pragma once

#include <string>

#include "engine/browser.h"

namespace engine {

// Opens addresses in a new tab of the page's browser. The game's own pages (files under the
// assets) are served beside the page, under "assets/".
class WebBrowser : public Browser {
  protected:
    bool OpenAddress(const std::string& url) override;
};

// The address a tab is opened on: a web address as it is; the file: URL of a file under
// `assetFolder` as "assets/<its path there>", relative to the page; "" for any other file.
std::string PageAddressFor(const std::string& url, const std::string& assetFolder);

}  // namespace engine
