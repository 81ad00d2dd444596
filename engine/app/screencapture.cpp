/*
 * Takes pictures of the frame and stores them as PNG files. Requested paths wait in pending_ until
 * endOfFrame reads the frame once and passes it to writePng for each path. writePng checks what
 * stands at the path, encodes in memory, writes a side file and renames it into place.
 */
#include "engine/app/screencapture.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/log/log.h"
#include "engine/loop/engine.h"
#include "engine/store/storefiles.h"

namespace engine {

ScreenCapture& ScreenCapture::current() {
    Engine* e = Engine::running();
    if (!e) throw std::logic_error("screen capture used with no running engine");
    return e->system<ScreenCapture>();
}

ScreenFrame ScreenCapture::capture() const {
    if (source) {
        ScreenFrame f = source();
        // An empty frame has width 0 and fails this test too, so an unreadable screen ends in the
        // blank frame below.
        if (f.wellFormed()) return f;
        Log::error("Screen capture: the frame read from the screen is malformed; a blank frame is used");
    }
    ScreenFrame blank;
    blank.width = kBlankWidth;
    blank.height = kBlankHeight;
    blank.rgb.assign(static_cast<size_t>(kBlankWidth) * kBlankHeight * 3, 0);
    return blank;
}

void ScreenCapture::endOfFrame() {
    if (pending_.empty()) return;
    std::vector<std::string> paths;
    // The list is emptied before the frame is read, so a path added while source runs waits for
    // the next frame.
    paths.swap(pending_);
    ScreenFrame frame = capture();
    for (const auto& p : paths)
        if (writePng(frame, p)) ++written_;
}

std::string ScreenCapture::refusalFor(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The picture is renamed over the name: a device, a FIFO or a folder there
    // would be replaced by it (or refuse it) rather than written through.
    const fs::file_status own = fs::symlink_status(path, ec);
    const fs::file_status reached = fs::status(path, ec);
    const bool absent = !fs::exists(own);
    const bool regular = fs::is_regular_file(reached) && (fs::is_regular_file(own) || fs::is_symlink(own));
    const bool danglingLink = fs::is_symlink(own) && !fs::exists(reached);
    if (!absent && !regular && !danglingLink)
        return fs::is_directory(reached) ? "it is a folder, not a file" : "it is not a regular file";
    if (isSqliteFile(path)) return "it is an SQLite database";
    return {};
}

namespace {

void appendBytes(void* context, void* data, int size) {
    // context is the png vector that writePng hands to the encoder; bytes are added at its end.
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// Writes every byte and makes it durable, or says why not.
std::string writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    std::string why;
    while (done < bytes.size() && why.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write may take only part: if 600 of 1000 bytes go out, the next call starts at 600
        // with 400 left. An interrupted call changes neither done nor why, so the loop tries
        // again.
        if (n > 0) done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) why = std::strerror(errno);
        else if (n == 0) why = "the disk took no more bytes";
    }
    // The data must reach the disk before the caller renames the file over the old one.
    if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
    // Closing can report a late write error; an earlier reason is kept.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

}  // namespace

bool ScreenCapture::writePng(const ScreenFrame& frame, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (const std::string refused = refusalFor(path); !refused.empty()) {
        Log::error("Screen capture: will not replace " + path + ": " + refused);
        return false;
    }
    // ec is not read here: a folder that could not be made shows up as a failed open in
    // writeWhole.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::vector<std::uint8_t> png;
    if (!frame.wellFormed() ||
        !stbi_write_png_to_func(appendBytes, &png, frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3)) {
        Log::error("Screen capture: cannot write " + path + ": the frame cannot be encoded");
        return false;
    }
    // A picture half written (a full disk, a crash) never replaces the old one.
    const std::string side = path + ".part";
    if (const std::string why = writeWhole(side, png); !why.empty()) {
        fs::remove(side, ec);
        Log::error("Screen capture: cannot write " + path + ": " + why);
        return false;
    }
    // The side file lies in the target's own folder, so the rename stays within one file system
    // and swaps the picture in one step.
    fs::rename(side, target, ec);
    if (ec) {
        // A second code keeps the cleanup from overwriting the reason logged below.
        std::error_code ignored;
        fs::remove(side, ignored);
        Log::error("Screen capture: cannot write " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
