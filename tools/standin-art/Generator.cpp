#include "Generator.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "AssetIndex.h"
#include "FontBuilder.h"
#include "Painter.h"
#include "SilentMp3.h"
#include "XmlText.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace standin {

namespace fs = std::filesystem;
using platform::Value;
using platform::display::BitmapData;
using platform::display::PngCodec;

namespace {

constexpr int kPagePoints = 1024;  // atlas pages are 1024 points wide (2048 pixels at scale 2)
constexpr int kGap = 2;            // points between pictures, so filtering never bleeds
constexpr const char* kDefaultPicture = "guideClick0000";

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeText(const fs::path& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Draws, encodes and writes pictures on a pool of worker threads while the main thread lays out
// the next ones. Each job makes its own bitmap and writes its own files, so the output does not
// depend on which thread runs which job; the painter keeps its text context per thread. The first
// failure of a job is passed on by finish().
class PictureQueue {
public:
    using Draw = std::function<std::shared_ptr<const BitmapData>()>;

    PictureQueue() {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
        for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    }
    ~PictureQueue() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    void submit(Draw draw, std::vector<fs::path> paths) {
        for (const fs::path& path : paths) fs::create_directories(path.parent_path());
        std::unique_lock<std::mutex> lock(mutex_);
        // A bounded queue: the main thread waits while many bitmaps are waiting to be drawn.
        room_.wait(lock, [&] { return jobs_.size() < 2 * workers_.size(); });
        jobs_.push_back({std::move(draw), std::move(paths)});
        ++open_;
        wake_.notify_one();
    }
    void finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return open_ == 0; });
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    struct Job {
        Draw draw;
        std::vector<fs::path> paths;
    };
    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            room_.notify_one();
            std::exception_ptr failure;
            try {
                const std::shared_ptr<const BitmapData> bitmap = job.draw();
                const std::vector<std::uint8_t> bytes =
                    PngCodec::encode(*bitmap, platform::display::PngCompression::Fast);
                for (const fs::path& path : job.paths) writeBytes(path, bytes);
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            if (failure && !failure_) failure_ = failure;
            if (--open_ == 0) done_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, room_, done_;
    std::deque<Job> jobs_;
    std::size_t open_ = 0;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

std::string frameName(const std::string& stem, int frame) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return stem + digits;
}

// One picture of an atlas: its name, size in points, look, label and optional frame.
struct AtlasItem {
    std::string name;
    int width = 0, height = 0;
    Look look;
    std::string label;
    bool trimmed = false;
    Frame frame;
    bool first = false;
    bool sharesRegion = false;  // named at the region of the picture it is drawn as, not drawn itself
    int x = 0, y = 0, page = 0;
};

Look lookOf(const Hint& h, const std::string& name, int frame, int frames) {
    Look look;
    look.group = h.group;
    look.name = name;
    look.frame = frame;
    look.frames = frames;
    look.inset = h.inset;
    look.word = h.label;
    look.subjects = h.subjects;
    look.countRoom = h.countRoom;
    look.area = h.area;
    return look;
}

std::vector<AtlasItem> atlasItems(const std::vector<Hint>& hints) {
    std::vector<AtlasItem> items;
    std::set<std::string> seen;
    const auto add = [&](const Hint& h, const std::string& name, const std::string& label, int frame) {
        if (!seen.insert(name).second) return;
        AtlasItem item;
        item.name = name;
        item.width = std::max(1, h.width);
        item.height = std::max(1, h.height);
        // A hint drawn as another name draws each of its pictures as that name's (its frames' too).
        const std::string looksAs = h.look.empty() ? name : h.look + name.substr(std::min(h.name.size(), name.size()));
        item.look = lookOf(h, looksAs, frame, h.kind == Kind::Clip ? h.frames : 1);
        item.label = label;
        item.trimmed = h.trimmed;
        item.frame = h.frame;
        item.first = h.first;
        items.push_back(item);
    };
    for (const Hint& h : hints) {
        const std::string text = h.label.empty() ? h.name : h.label;
        switch (h.kind) {
            case Kind::Picture: add(h, h.name, text, 0); break;
            case Kind::Image: add(h, h.name + "0000", text, 0); break;
            case Kind::Clip:
                for (int f = 0; f < h.frames; ++f)
                    add(h, frameName(h.name, f), text + "\n" + std::to_string(f + 1) + "/" + std::to_string(h.frames), f);
                break;
            default: break;
        }
    }
    return items;
}

// Repeats a picture's outer rows and columns `band` pixels into the gap around it, so a filtered
// sample just past an edge reads the picture's own edge colour, whatever lies beyond the gap. Without
// it, a scaled picture's edge would blend with the page's background and shift whenever the layout
// of the page moves it to other texel coordinates.
void extrudeEdges(BitmapData& sheet, int x, int y, int width, int height, int band) {
    if (width <= 0 || height <= 0) return;
    for (int d = 1; d <= band; ++d) {
        for (int i = 0; i < width; ++i) {
            if (y - d >= 0) sheet.setPixel32(x + i, y - d, sheet.getPixel32(x + i, y));
            if (y + height - 1 + d < sheet.height())
                sheet.setPixel32(x + i, y + height - 1 + d, sheet.getPixel32(x + i, y + height - 1));
        }
    }
    for (int d = 1; d <= band; ++d) {
        for (int j = -band; j < height + band; ++j) {
            const int row = y + j;
            if (row < 0 || row >= sheet.height()) continue;
            if (x - d >= 0) sheet.setPixel32(x - d, row, sheet.getPixel32(x, row));
            if (x + width - 1 + d < sheet.width())
                sheet.setPixel32(x + width - 1 + d, row, sheet.getPixel32(x + width - 1, row));
        }
    }
}

struct PageSize {
    int width = 1, height = 1;  // points
};

// Shelf packing of `items` in their order onto pages from 0 on: rows left to right, a new page when
// a row no longer fits. Returns the number of pages taken.
int shelve(const std::vector<AtlasItem*>& items) {
    int page = 0, x = kGap, y = kGap, rowHeight = 0;
    bool pageEmpty = true;
    for (AtlasItem* item : items) {
        const int pageWidth = std::max(kPagePoints, item->width + 2 * kGap);
        if (x + item->width + kGap > pageWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (!pageEmpty && y + item->height + kGap > kPagePoints) {
            ++page;
            x = kGap;
            y = kGap;
            rowHeight = 0;
        }
        item->x = x;
        item->y = y;
        item->page = page;
        pageEmpty = false;
        x += item->width + kGap;
        rowHeight = std::max(rowHeight, item->height);
    }
    return items.empty() ? 0 : page + 1;
}

// Places every picture and returns the pages' sizes. Tallest first (then widest, then by name, so
// the layout never depends on the order of the table). The pictures the start draws go onto pages
// of their own, first, so that a start decodes few pages; every other picture keeps the place and
// the page size it has in the packing of all pictures together, so that moving the start's
// pictures out changes no other picture's texel coordinates (a picture's filtered samples depend
// on them), and a page they leave empty is dropped.
std::vector<PageSize> pack(std::vector<AtlasItem>& items) {
    std::sort(items.begin(), items.end(), [](const AtlasItem& a, const AtlasItem& b) {
        if (a.height != b.height) return a.height > b.height;
        if (a.width != b.width) return a.width > b.width;
        return a.name < b.name;
    });
    std::vector<AtlasItem*> all, first;
    for (AtlasItem& item : items) {
        all.push_back(&item);
        if (item.first) first.push_back(&item);
    }
    // A page reaches past the pictures on it by the gap.
    const auto extend = [](std::vector<PageSize>& sizes, const AtlasItem& item) {
        PageSize& size = sizes[item.page];
        size.width = std::max(size.width, item.x + item.width + kGap);
        size.height = std::max(size.height, item.y + item.height + kGap);
    };
    std::vector<PageSize> together(shelve(all));
    for (const AtlasItem& item : items) extend(together, item);
    std::vector<int> kept(together.size(), -1);
    for (const AtlasItem& item : items)
        if (!item.first) kept[item.page] = 0;
    std::vector<PageSize> pages(shelve(first));
    for (const AtlasItem* item : first) extend(pages, *item);
    for (std::size_t page = 0; page < together.size(); ++page)
        if (kept[page] == 0) {
            kept[page] = int(pages.size());
            pages.push_back(together[page]);
        }
    for (AtlasItem& item : items)
        if (!item.first) item.page = kept[item.page];
    return pages;
}

// A picture drawn as another picture of the same size and look (a hero's clip that takes the clip of
// the hero whose art it shares) is not packed again: it names that picture's region, so the pages and
// every other picture's place stay as they are.
std::vector<AtlasItem> takeSharedPictures(std::vector<AtlasItem>& items) {
    std::map<std::string, const AtlasItem*> own;
    for (const AtlasItem& item : items)
        if (item.look.name == item.name) own.emplace(item.name, &item);
    for (AtlasItem& item : items) {
        const auto found = item.look.name == item.name ? own.end() : own.find(item.look.name);
        item.sharesRegion = found != own.end() && found->second->width == item.width &&
                            found->second->height == item.height && found->second->look.group == item.look.group &&
                            found->second->look.frames == item.look.frames && !item.trimmed &&
                            !found->second->trimmed && found->second->first == item.first;
    }
    std::vector<AtlasItem> shared, packed;
    for (AtlasItem& item : items) (item.sharesRegion ? shared : packed).push_back(std::move(item));
    items = std::move(packed);
    return shared;
}

void writeAtlases(std::vector<AtlasItem> items, const fs::path& assets, bool labelled, PictureQueue& queue) {
    std::vector<AtlasItem> shared = takeSharedPictures(items);
    const std::vector<PageSize> sizes = pack(items);
    {
        std::map<std::string, const AtlasItem*> placed;
        for (const AtlasItem& item : items) placed.emplace(item.name, &item);
        for (AtlasItem& item : shared) {
            const AtlasItem& at = *placed.at(item.look.name);
            item.x = at.x;
            item.y = at.y;
            item.page = at.page;
        }
    }
    const int pages = int(sizes.size());
    for (int scale = 1; scale <= 2; ++scale) {
        const fs::path dir = assets / "textures" / (std::to_string(scale) + "x");
        for (int page = 0; page < pages; ++page) {
            const int w = sizes[page].width, h = sizes[page].height;
            // The labelled set is opaque; pictures drawn by their look may leave their corners clear,
            // unless every picture of the page covers its rectangle (opaque pages are stored as RGB).
            bool opaque = labelled;
            if (!opaque) {
                opaque = true;
                for (const AtlasItem& item : items)
                    if (item.page == page && !Painter::isOpaque(item.look.group)) opaque = false;
            }
            const std::string stem = "standin_" + std::to_string(page + 1);
            std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" + stem +
                              ".png\">\n";
            std::vector<const AtlasItem*> onPage;
            for (const AtlasItem& item : items)
                if (item.page == page) onPage.push_back(&item);
            for (const AtlasItem& item : shared)
                if (item.page == page) onPage.push_back(&item);
            std::sort(onPage.begin(), onPage.end(),
                      [](const AtlasItem* a, const AtlasItem* b) { return a->name < b->name; });
            std::vector<AtlasItem> drawn;
            for (const AtlasItem* item : onPage) {
                if (!item->sharesRegion) drawn.push_back(*item);
                xml += "  <SubTexture name=\"" + xmlText(item->name) + "\" x=\"" + std::to_string(item->x * scale) +
                       "\" y=\"" + std::to_string(item->y * scale) + "\" width=\"" +
                       std::to_string(item->width * scale) + "\" height=\"" + std::to_string(item->height * scale) +
                       "\"";
                if (item->trimmed)
                    xml += " frameX=\"" + std::to_string(item->frame.x * scale) + "\" frameY=\"" +
                           std::to_string(item->frame.y * scale) + "\" frameWidth=\"" +
                           std::to_string(item->frame.width * scale) + "\" frameHeight=\"" +
                           std::to_string(item->frame.height * scale) + "\"";
                xml += "/>\n";
            }
            xml += "</TextureAtlas>\n";
            writeText(dir / (stem + ".xml"), xml);
            queue.submit(
                [drawn = std::move(drawn), w, h, scale, opaque, labelled] {
                    auto sheet = opaque ? std::make_shared<BitmapData>(w * scale, h * scale, false, 0xFF000000)
                                        : std::make_shared<BitmapData>(w * scale, h * scale, true, 0);
                    for (const AtlasItem& item : drawn) {
                        const int x = item.x * scale, y = item.y * scale;
                        // The labelled set keeps the default picture as plain checks.
                        if (item.name == kDefaultPicture && labelled)
                            Painter::drawChecks(*sheet, x, y, item.width, item.height, scale);
                        else if (labelled)
                            Painter::drawLabelledBox(*sheet, x, y, item.width, item.height, scale,
                                                     Painter::groupColour(item.look.group), item.label);
                        else
                            Painter::drawPicture(*sheet, x, y, item.width, item.height, scale, item.look);
                        extrudeEdges(*sheet, x, y, item.width * scale, item.height * scale, kGap * scale / 2);
                    }
                    return std::shared_ptr<const BitmapData>(std::move(sheet));
                },
                {dir / (stem + ".png")});
        }
    }
}

void writeFonts(const std::vector<Hint>& hints, const fs::path& assets, PictureQueue& queue) {
    for (const Hint& h : hints) {
        if (h.kind != Kind::Font) continue;
        for (int scale = 1; scale <= 2; ++scale) {
            const fs::path dir = assets / "fonts" / (std::to_string(scale) + "x");
            const BitmapFontFiles files = FontBuilder::build(h.name, h.height, scale, Painter::groupColour(h.group));
            queue.submit([page = files.page] { return std::shared_ptr<const BitmapData>(page); },
                         {dir / (h.name + ".png")});
            writeText(dir / (h.name + ".fnt"), files.xml);
        }
    }
}

struct Library {
    bool bitmaps = false;  // a library of bitmaps: one copy per scale
    std::vector<const Hint*> symbols;
};

void writeLibraries(const std::vector<Hint>& hints, const fs::path& assets, bool labelled, PictureQueue& queue) {
    std::map<std::string, Library> libraries;
    for (const Hint& h : hints) {
        if (h.library.empty()) continue;
        Library& lib = libraries[h.library];
        lib.symbols.push_back(&h);
        if (h.kind == Kind::Bitmap) lib.bitmaps = true;
    }
    for (const auto& [name, lib] : libraries) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<library name=\"" + xmlText(name) + "\">\n";
        const std::vector<fs::path> dirs = lib.bitmaps
                                               ? std::vector<fs::path>{assets / "libs" / "1x", assets / "libs" / "2x"}
                                               : std::vector<fs::path>{assets / "libs"};
        for (const Hint* h : lib.symbols) {
            const std::string file = name + "/" + symbolFileName(h->name) + ".png";
            const std::string text = h->label.empty() ? h->name : h->label;
            const std::uint32_t rgb = Painter::groupColour(h->group);
            PictureQueue::Draw picture;
            const Hint hint = *h;
            switch (h->kind) {
                case Kind::Bitmap:
                    xml += "  <symbol name=\"" + xmlText(h->name) + "\" kind=\"bitmap\" width=\"" +
                           std::to_string(h->width) + "\" height=\"" + std::to_string(h->height) + "\" file=\"" +
                           xmlText(file) + "\"/>\n";
                    picture = [hint, rgb, text, labelled]() -> std::shared_ptr<const BitmapData> {
                        if (hint.name == "UI_box_key_sea_")
                            return Painter::seamlessBand(hint.width, hint.height, 1, rgb, text, labelled);
                        if (labelled) return Painter::labelledBox(hint.width, hint.height, 1, rgb, text);
                        return Painter::picture(hint.width, hint.height, 1, lookOf(hint, hint.name, 0, 1));
                    };
                    break;
                case Kind::Sprite:
                case Kind::Button:
                    xml += "  <symbol name=\"" + xmlText(h->name) + "\" kind=\"" +
                           (h->kind == Kind::Sprite ? "sprite" : "movieclip") + "\" width=\"" +
                           std::to_string(h->width) + "\" height=\"" + std::to_string(h->height) + "\" file=\"" +
                           xmlText(file) + "\"";
                    if (!h->extra.empty()) xml += " specialAvatar=\"" + h->extra + "\"";
                    xml += "/>\n";
                    picture = [hint, rgb, text, labelled]() -> std::shared_ptr<const BitmapData> {
                        if (labelled) return Painter::labelledBox(hint.width, hint.height, 1, rgb, text);
                        return Painter::picture(hint.width, hint.height, 1, lookOf(hint, hint.name, 0, 1));
                    };
                    break;
                case Kind::LibFont:
                    xml += "  <symbol name=\"" + xmlText(h->name) + "\" kind=\"font\" family=\"" + xmlText(h->extra) +
                           "\"/>\n";
                    break;
                default: break;
            }
            if (picture) {
                std::vector<fs::path> paths;
                for (const fs::path& dir : dirs) paths.push_back(dir / file);
                queue.submit(std::move(picture), std::move(paths));
            }
        }
        xml += "</library>\n";
        for (const fs::path& dir : dirs) writeText(dir / (name + ".xml"), xml);
    }
}

void writeSounds(const std::vector<Hint>& hints, const fs::path& assets) {
    const std::vector<std::uint8_t> silence = SilentMp3::bytes();
    for (const Hint& h : hints)
        if (h.kind == Kind::Sound) writeBytes(assets / "audio" / (h.name + ".mp3"), silence);
}

// Finds every member named "line" whose value is [lane count, [background, ...], ...].
void collectLines(const Value& value, std::vector<std::string>& names, int depth) {
    if (depth > 8) return;
    if (value.isObject()) {
        for (const auto& [key, member] : value.object()->members()) {
            if (key == "line" && member.isArray() && member[1].isArray()) {
                for (const Value& bg : member[1].array()->items)
                    if (bg.isString()) names.push_back(bg.asString());
            } else {
                collectLines(member, names, depth + 1);
            }
        }
    } else if (value.isArray()) {
        for (const Value& item : value.array()->items) collectLines(item, names, depth + 1);
    }
}

}  // namespace

namespace {

Value readConfig(const std::string& configJsonPath) {
    std::ifstream in(configJsonPath, std::ios::binary);
    if (!in) return Value();
    std::stringstream text;
    text << in.rdbuf();
    return platform::Json::parse(text.str())["data"];
}

// The tables stand under data.cfg in a full reply; accept them under data too.
const Value& configTable(const Value& data, const char* name) {
    const Value& inCfg = data["cfg"][name];
    return inCfg.isNullish() ? data[name] : inCfg;
}

}  // namespace

std::vector<std::string> Generator::heroesFromConfig(const std::string& configJsonPath) {
    std::vector<std::string> heroes;
    const Value data = readConfig(configJsonPath);
    const Value& avatars = configTable(data, "avatar");
    if (avatars.isObject())
        for (const auto& [key, row] : avatars.object()->members())
            if (!key.str().empty()) heroes.push_back(key.str());
    return heroes;
}

std::vector<Hint> Generator::hintsFromConfig(const std::string& configJsonPath) {
    std::vector<Hint> hints;
    const Value data = readConfig(configJsonPath);
    if (data.isNullish()) return hints;
    const auto table = [&](const char* name) -> const Value& { return configTable(data, name); };
    const Value& avatars = table("avatar");
    if (avatars.isObject()) {
        for (const auto& [key, row] : avatars.object()->members()) {
            const std::string res =
                row["res"].isString() && !row["res"].asString().empty() ? row["res"].asString() : key.str();
            if (res.empty()) continue;
            const std::string group = res.size() > 2 ? std::string("hero") + res[2] : "hero1";
            Hint icon;
            icon.name = res + "_icon0000";
            icon.kind = Kind::Picture;
            icon.width = icon.height = 88;
            icon.group = group;
            icon.label = res;
            hints.push_back(icon);
            Hint portrait;
            portrait.name = res;
            portrait.kind = Kind::Sprite;
            defaultSize(Kind::Sprite, portrait.width, portrait.height);
            portrait.group = group;
            portrait.library = "heroes_3";
            hints.push_back(portrait);
            if (!key.str().empty()) {
                Hint clip;
                clip.name = key.str() + "_MC";
                clip.kind = Kind::Clip;
                clip.width = 160;
                clip.height = 200;
                clip.frames = 8;
                clip.group = group;
                // The clip looks like the hero of the row's art: "A_1301_3" of res "A_2001" is drawn as
                // "A_2001_3", so heroes that share their art look alike in battle too.
                const std::size_t stars = key.str().rfind('_');
                if (stars != std::string::npos && stars > 0 && key.str().compare(0, stars, res) != 0 &&
                    res.find('_', 2) == std::string::npos)
                    clip.look = res + key.str().substr(stars) + "_MC";
                hints.push_back(clip);
            }
        }
    }
    const Value& effects = table("effect");
    if (effects.isObject()) {
        for (const auto& [key, list] : effects.object()->members()) {
            if (!list.isArray()) continue;
            for (const Value& id : list.array()->items) {
                if (!id.isString() || id.asString().size() < 3) continue;
                const std::string& s = id.asString();
                const std::string art = s[s.size() - 2] == '_' ? s.substr(0, s.size() - 2) : s;
                Hint h;
                h.name = art;
                if (s[2] == '8' || s[2] == '9') {
                    h.kind = Kind::Sound;
                } else {
                    h.kind = Kind::Clip;
                    h.frames = 8;
                    defaultSize(Kind::Clip, h.width, h.height);
                    // A hit or a skill's effect: a growing ring and turning rays, mostly clear, so
                    // that the numbers and heroes it plays over stay readable.
                    h.group = "burst";
                }
                hints.push_back(h);
            }
        }
    }
    std::vector<std::string> lines;
    collectLines(data, lines, 0);
    for (std::string name : lines) {
        if (!name.empty() && name[0] == '-') name.erase(0, 1);
        // Any other name is replaced by one of the six battle backgrounds at run time.
        if (name.size() == 4 && name.compare(0, 3, "m00") == 0 && name[3] >= '1' && name[3] <= '6') {
            Hint h;
            h.name = name;
            h.kind = Kind::Bitmap;
            h.width = 640;
            h.height = 1020;
            h.group = "battle";
            h.library = "battle_bg";
            hints.push_back(h);
        }
    }
    return hints;
}

std::vector<Hint> Generator::merge(const std::vector<Hint>& table, const std::vector<Hint>& config) {
    std::vector<Hint> all;
    std::set<std::pair<std::string, int>> known;
    for (const std::vector<Hint>* list : {&table, &config})
        for (const Hint& h : *list)
            if (known.insert({h.name, int(h.kind)}).second) all.push_back(h);
    return all;
}

void Generator::generate(const std::vector<Hint>& hints, const std::string& outDir, const Options& options) {
    const fs::path assets = fs::path(outDir) / "assets";
    fs::remove_all(assets);
    PictureQueue queue;
    writeAtlases(atlasItems(hints), assets, options.labelled, queue);
    writeFonts(hints, assets, queue);
    writeLibraries(hints, assets, options.labelled, queue);
    writeSounds(hints, assets);
    queue.finish();
}

}  // namespace standin
