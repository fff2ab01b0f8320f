#pragma once
// A file or folder of the local disk, as the runtime's file objects describe one: its URL, name,
// whether it exists, is hidden (a dot file) or is a folder, and a folder's listing. File objects
// travel in Values as Refs (the loading queue takes them).
//
// Listings are in name order (byte order of the names). A symbolic link to a folder is listed as
// what it is, a link, and reads as no folder, so a link cycle cannot make a walk recurse forever.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::loader {

class File : public platform::Object {
public:
    explicit File(std::string path);

    std::string qualifiedTypeName() const override { return "platform.filesystem::File"; }

    const std::string& nativePath() const noexcept { return mPath; }
    // "file://" + the absolute path with every byte other than letters, digits and "/-_.~"
    // percent-escaped.
    std::string url() const;
    // The last path element.
    std::string name() const;
    bool exists() const;
    bool isHidden() const;
    // True for a folder, false for a symbolic link to one.
    bool isDirectory() const;
    // The folder's entries in name order; empty for anything that is not a folder.
    std::vector<std::shared_ptr<File>> getDirectoryListing() const;
    // A file of the path relative to this one.
    std::shared_ptr<File> resolvePath(const std::string& relative) const;

private:
    std::string mPath;
};

}  // namespace platform::loader
