#include "engine/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/safe_file.h"

namespace engine {

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    if (!WriteAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return std::strerror(error);
    }
    // A file system may report a failed write only at the close.
    if (::close(fd) != 0)
        return std::strerror(errno);
    return {};
}

}  // namespace engine
