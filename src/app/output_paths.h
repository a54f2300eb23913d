#pragma once

#include <string>

#include "app/options.h"

namespace app {

// Why an output the command line names (a screenshot, the screenshot folder, a dump) could
// not be written, e.g. "cannot write --screenshot /nonexistent/x.png: /nonexistent: No such
// file or directory"; empty when every one can. Checked before the run starts, so that a slip
// costs neither the run nor a save.
std::string UnwritableOutput(const Options& options);

// The same for one file, and for one folder that may not exist yet: the reason, or empty.
std::string WhyFileUnwritable(const std::string& file);
std::string WhyFolderUnwritable(const std::string& folder);

}  // namespace app
