#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/platform/DataFolderSync.h"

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

// Writes of this process between creating their temporary file and renaming
// or removing it; the sweep leaves our own temporaries alone while any runs.
std::atomic<int> writesInFlight{0};

// ".NAME.tmp-PID-N": hidden, and a pattern no save or cache file has.
std::string TemporaryName(const std::string& target, unsigned n) {
    return "." + target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process number in a temporary file's name; none when the name is not
// one that TemporaryName makes.
std::optional<pid_t> TemporaryOwner(std::string_view filename) {
    const size_t tmp = filename.rfind(".tmp-");
    if (filename.size() < 2 || filename[0] != '.' || tmp == std::string_view::npos || tmp < 2)
        return std::nullopt;
    std::string_view rest = filename.substr(tmp + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
        !AllDigits(rest.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

// No write holds a temporary file open for long; an old one whose process
// number is alive belongs to a process that merely reuses the number.
constexpr auto kTemporaryMaxAge = std::chrono::hours(1);

bool IsStale(pid_t owner, fs::file_time_type written) {
    if (fs::file_time_type::clock::now() - written > kTemporaryMaxAge) return true;
    if (owner == ::getpid()) return writesInFlight.load() == 0;
    // EPERM: a live process of another user, so not ours to judge.
    return ::kill(owner, 0) != 0 && errno == ESRCH;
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

DataFolder::ReadResult DataFolder::Read(std::string_view name, std::string& out, size_t max_bytes,
                                        std::string* error) {
    auto path = Resolve(name, error);
    if (!path) return ReadResult::Failed;
    std::error_code ec;
    const fs::file_status status = fs::status(*path, ec);
    if (status.type() == fs::file_type::not_found) {
        Fail(error, "no file '" + std::string(name) + "'");
        return ReadResult::Missing;
    }
    if (ec) {
        Fail(error, "could not look at '" + std::string(name) + "': " + ec.message());
        return ReadResult::Failed;
    }
    if (!fs::is_regular_file(status)) {
        Fail(error, "'" + std::string(name) + "' is not a file");
        return ReadResult::Failed;
    }
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const bool gone = errno == ENOENT;  // removed since we looked
        Fail(error, Errno("could not open the file") + " ('" + std::string(name) + "')");
        return gone ? ReadResult::Missing : ReadResult::Failed;
    }
    auto tooLarge = [&] {
        ::close(fd);
        Fail(error,
             "'" + std::string(name) + "' is larger than " + std::to_string(max_bytes) + " bytes");
        return ReadResult::TooLarge;
    };
    struct stat info {};
    if (::fstat(fd, &info) == 0 && uint64_t(info.st_size) > max_bytes) return tooLarge();

    // Read to the end, stopping one byte past the limit: a file can grow
    // between the size check and the read.
    std::string text;
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = Errno("could not read the file");
            ::close(fd);
            Fail(error, why + " ('" + std::string(name) + "')");
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > max_bytes) return tooLarge();
    }
    ::close(fd);
    out = std::move(text);
    return ReadResult::Ok;
}

bool DataFolder::ReadAll(std::string_view name, std::string& out, std::string* error) {
    return Read(name, out, std::numeric_limits<size_t>::max(), error) == ReadResult::Ok;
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
    fs::path temp = folder / TemporaryName(target.filename().string(), counter++);
    ++writesInFlight;
    struct InFlight {
        ~InFlight() { --writesInFlight; }
    } inFlight;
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
    DataFolderSync::Changed();
    return true;
}

bool DataFolder::Remove(std::string_view name, std::string* error) {
    auto path = Resolve(name, error);
    if (!path) return false;
    std::error_code ec;
    if (fs::is_directory(*path, ec)) return Fail(error, "'" + std::string(name) + "' is a folder");
    fs::remove(*path, ec);
    if (ec) return Fail(error, "could not remove '" + std::string(name) + "': " + ec.message());
    DataFolderSync::Changed();
    return true;
}

bool DataFolder::Rename(std::string_view from, std::string_view to, std::string* error) {
    auto source = Resolve(from, error);
    auto target = source ? Resolve(to, error) : std::nullopt;
    if (!target) return false;
    if (::rename(source->c_str(), target->c_str()) != 0)
        return Fail(error, Errno("could not rename the file") + " ('" + std::string(from) +
                               "' to '" + std::string(to) + "')");
    DataFolderSync::Changed();
    return true;
}

int DataFolder::SweepStaleTemporaries() {
    std::error_code ec;
    const fs::path root =
        fs::weakly_canonical(fs::absolute(Application::PersistentDataPath(), ec), ec);
    if (ec || !fs::is_directory(root, ec)) return 0;
    int removed = 0;
    // Symbolic links to folders are not followed: the sweep stays in the folder.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
        auto owner = TemporaryOwner(it->path().filename().string());
        if (!owner) continue;
        const auto written = it->last_write_time(entryError);
        if (entryError || !IsStale(*owner, written)) continue;
        if (fs::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace engine
