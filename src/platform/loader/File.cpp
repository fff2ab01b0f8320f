/*
 * Answers questions about a path by asking the disk at each call; only the path text is kept, so
 * an object may name something that does not exist.
 */
#include "platform/loader/File.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform::loader {

namespace fs = std::filesystem;

File::File(std::string path) : mPath(std::move(path)) {}

std::string File::url() const {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(mPath), ec);
    // Normalising works on the text alone: "/a/b/../c.png" becomes "/a/c.png" without following
    // links.
    const std::string text = (ec ? fs::path(mPath) : p).lexically_normal().string();
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            // One escape for each byte: a space (0x20) gives "%20", and a UTF-8 letter of two
            // bytes gives two escapes.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string File::name() const {
    fs::path p(mPath);
    // "/a/b/" has an empty last element; its parent path "/a/b" gives the name "b".
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

bool File::exists() const {
    std::error_code ec;
    // The link itself is looked at, so a link whose target is gone still exists.
    return fs::exists(fs::symlink_status(fs::path(mPath), ec)) && !ec;
}

bool File::isHidden() const {
    const std::string n = name();
    return !n.empty() && n[0] == '.' && n != "." && n != "..";
}

bool File::isDirectory() const {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(fs::path(mPath), ec)) && !ec;
}

std::vector<std::shared_ptr<File>> File::getDirectoryListing() const {
    std::vector<std::shared_ptr<File>> out;
    if (!isDirectory()) return out;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(fs::path(mPath), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) out.push_back(std::make_shared<File>((fs::path(mPath) / n).string()));
    return out;
}

std::shared_ptr<File> File::resolvePath(const std::string& relative) const {
    // An absolute `relative` replaces this path instead of being appended.
    return std::make_shared<File>((fs::path(mPath) / relative).string());
}

}  // namespace platform::loader
