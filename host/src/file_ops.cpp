/*
 * Wraps POSIX and GLib file calls, turning each failure into the system's error text through
 * systemError. Descriptor closes any descriptor it owns on every early return. writeFile closes
 * explicitly on success so that a close error is still reported. writeAtomically writes a .tmp
 * sibling through writeFile with fsync, renames it over the target and then syncs the parent
 * folder. writePlain is the same write without the sync or the rename.
 */
#include "file_ops.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace vorlin::files {

namespace {

/** Owns a file descriptor; closes it on scope exit unless closed explicitly. */
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /** Closes now, reporting the error: a failed close can mean lost data. */
  int close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

Result<void> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may accept fewer bytes than asked. The view is advanced by the count written and the
    // loop retries, and EINTR also retries.
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail(systemError(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

Result<void> writeFile(const fs::path& file, std::string_view bytes, bool flush) {
  // An existing file is truncated, and a new one is created with mode 0644 before the umask
  // applies.
  Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return fail(systemError(errno));
  if (auto written = writeAll(fd.get(), bytes); !written) return written;
  if (flush && ::fsync(fd.get()) != 0) return fail(systemError(errno));
  // After an explicit close, fd_ is -1, so the destructor does not close the descriptor a second
  // time.
  if (fd.close() != 0) return fail(systemError(errno));
  return {};
}

}  // namespace

std::string systemError(int error) { return g_strerror(error); }

Result<void> makeFolders(const fs::path& folder) {
  // An already existing folder counts as success here, not as an error.
  if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) return fail(systemError(errno));
  return {};
}

Result<std::optional<std::string>> readIfExists(const fs::path& file) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    // Only a missing file gives nullopt. Any other open error, such as a permission error, fails
    // with its text.
    if (errno == ENOENT) return std::optional<std::string>();
    return fail(systemError(errno));
  }
  std::string content;
  // Each read fills a 64 KiB buffer on the stack until read returns 0 at end of file.
  char buffer[64 * 1024];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail(systemError(errno));
    }
    if (count == 0) break;
    content.append(buffer, static_cast<size_t>(count));
  }
  return std::optional<std::string>(std::move(content));
}

fs::path temporaryFor(const fs::path& file) {
  fs::path temporary = file;
  // ".tmp" is added to the whole name: "a.json" becomes "a.json.tmp", which is why backupData's
  // extension check skips leftovers.
  temporary += ".tmp";
  return temporary;
}

Result<void> writeAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path temporary = temporaryFor(file);
  if (auto written = writeFile(temporary, bytes, true); !written) return written;
  // If the write or the rename fails, the target keeps its old content; the .tmp file may stay
  // behind.
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail(systemError(errno));
  // The rename itself lives in the folder: flush it too, so it survives a power cut.
  Descriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return fail(systemError(errno));
  if (::fsync(folder.get()) != 0) return fail(systemError(errno));
  return {};
}

Result<void> writePlain(const fs::path& file, std::string_view bytes) { return writeFile(file, bytes, false); }

Result<std::vector<std::string>> listFolder(const fs::path& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return fail(systemError(errno));
  std::vector<std::string> names;
  // readdir returns null both at the end and on error. Resetting errno before each call lets the
  // check after the loop tell the two apart.
  errno = 0;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  if (errno != 0) return fail(systemError(errno));
  return names;
}

}  // namespace vorlin::files
