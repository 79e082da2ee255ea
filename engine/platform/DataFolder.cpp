#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Screen.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// True when `inner` lies strictly below `root` (both canonical).
bool IsBelow(const fs::path& inner, const fs::path& root) {
    auto r = root.begin(), i = inner.begin();
    for (; r != root.end(); ++r, ++i) {
        if (i == inner.end() || *i != *r) return false;
    }
    return i != inner.end();
}

// write() all of data, retrying after signals and partial writes.
bool WriteFully(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> DataFolder::Resolve(std::string_view name, std::string* error) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        Fail(error, "empty or malformed file name");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(Application::PersistentDataPath(), ec), ec);
    if (ec) {
        Fail(error, "the data folder can't be resolved: " + ec.message());
        return std::nullopt;
    }
    fs::path given(name);
    fs::path full =
        given.is_absolute() ? given : fs::path(Application::PersistentDataPath()) / given;
    full = fs::weakly_canonical(fs::absolute(full, ec), ec);
    if (ec || !IsBelow(full, root)) {
        Fail(error, "'" + std::string(name) + "' is outside the data folder");
        return std::nullopt;
    }
    return full.string();
}

bool DataFolder::Exists(std::string_view name) {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool DataFolder::ReadAll(std::string_view name, std::string& out, std::string* error) {
    auto path = Resolve(name, error);
    if (!path) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return Fail(error, "no file '" + std::string(name) + "'");
    std::ifstream in(*path, std::ios::binary);
    if (!in) return Fail(error, Errno("could not open the file"));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail(error, "could not read '" + std::string(name) + "'");
    out = std::move(text).str();
    return true;
}

bool DataFolder::WriteAll(std::string_view name, std::string_view data, std::string* error) {
    auto resolved = Resolve(name, error);
    if (!resolved) return false;
    fs::path target(*resolved);
    fs::path folder = target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(target, ec)) return Fail(error, "'" + std::string(name) + "' is a folder");

    // A name of our own in the same folder, so the rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    fs::path temp = folder / ("." + target.filename().string() + ".tmp-" +
                              std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Errno("could not create a temporary file"));

    std::string failure;
    if (!WriteFully(fd, data))
        failure = Errno("could not write the file");
    else if (::fsync(fd) != 0)
        failure = Errno("could not flush the file");
    if (::close(fd) != 0 && failure.empty()) failure = Errno("could not close the file");
    if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
        failure = Errno("could not replace the file");
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return Fail(error, failure + " ('" + std::string(name) + "')");
    }
    // Makes the rename itself durable; a failure here loses nothing already written.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool DataFolder::Remove(std::string_view name, std::string* error) {
    auto path = Resolve(name, error);
    if (!path) return false;
    std::error_code ec;
    if (fs::is_directory(*path, ec)) return Fail(error, "'" + std::string(name) + "' is a folder");
    fs::remove(*path, ec);
    if (ec) return Fail(error, "could not remove '" + std::string(name) + "': " + ec.message());
    return true;
}

}  // namespace engine
