#pragma once

#include <string>
#include <utility>

#include "engine/browser.h"

namespace engine {

// Opens addresses in a new tab of the page's browser. The game's own pages (files under the
// asset folder on the page's file system) are served beside the page, under "assets/".
class WebBrowser : public Browser {
  public:
    explicit WebBrowser(std::string assetFolder) : assetFolder_(std::move(assetFolder)) {}

  protected:
    bool OpenAddress(const std::string& url) override;

  private:
    std::string assetFolder_;
};

// The address a tab is opened on: a web address as it is; the file: URL of a file under
// `assetFolder` as "assets/<its path there>", relative to the page; "" for any other file.
std::string PageAddressFor(const std::string& url, const std::string& assetFolder);

}  // namespace engine
