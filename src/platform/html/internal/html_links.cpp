// Resolving the links and resource references of local pages.
#include "platform/html/internal/html_links.h"

#include <cctype>
#include <vector>

#include "platform/files/archive.h"
#include "platform/files/files.h"

namespace platform {
namespace {

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Returns -1 for any character that is not a hex digit, so the caller leaves the "%" as it is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and the like become the bytes they stand for; a lone "%" stays.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" needs two characters after it: "a%20b" gives "a b", while "%zz" and a "%" at the
        // end stay as written.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // A decoded byte can be "/", and localPath decodes before it normalises, so "%2F"
                // is split like any other slash.
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The scheme of an address such as "https://..." or "mailto:..." in lower case; empty when the
// reference has none. One-letter schemes are taken as drive letters, not as schemes.
std::string schemeOf(const std::string& ref) {
    if (ref.empty() || !std::isalpha(static_cast<unsigned char>(ref[0]))) return {};
    size_t i = 1;
    while (i < ref.size() && (std::isalnum(static_cast<unsigned char>(ref[i])) || ref[i] == '+' || ref[i] == '-' ||
                              ref[i] == '.'))
        ++i;
    // A name of one letter fails the i < 2 test, so "C:/x" gives no scheme, while "mailto:x" gives
    // "mailto".
    if (i >= ref.size() || ref[i] != ':' || i < 2) return {};
    std::string scheme = ref.substr(0, i);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The folder keeps its trailing slash so that a reference can be appended directly. A path without
// any slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Resolves "." and ".." segments; ".." never climbs above the root or the archive.
std::string normalised(const std::string& path) {
    // The root or archive prefix is kept apart from parts, so ".." can never pop it.
    std::string prefix, rest = path;
    if (isArchivePath(path)) {
        prefix = ArchivePrefix;
        rest = path.substr(ArchivePrefix.size());
    } else if (!path.empty() && path[0] == '/') {
        prefix.assign(1, '/');
        rest = path.substr(1);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= test also visits the empty segment after a final slash. Empty segments are dropped
    // except the last one, so "a/b/" keeps its trailing slash. "/x/./y/../z" gives "/x/z".
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string part = rest.substr(start, end - start);
        const bool last = end == rest.size();
        if (part == "..") {
            // A leading ".." is kept only in a relative path: "../a" stays as it is, while "/../a"
            // gives "/a".
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (prefix.empty()) parts.push_back(part);
        } else if (part != "." && (!part.empty() || last)) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

// The local path of a reference without its "#" or "?" part; empty for anything non-local.
std::string localPath(const std::string& basePath, std::string ref) {
    // A reference starting with "//" names another host, so it counts as not local.
    if (ref.empty() || ref.compare(0, 2, "//") == 0) return {};
    const std::string scheme = schemeOf(ref);
    if (!scheme.empty()) {
        if (scheme != "file") return {};
        ref = ref.substr(5);
        if (ref.compare(0, 2, "//") == 0) {  // file://host/path: only the path counts
            const size_t slash = ref.find('/', 2);
            if (slash == std::string::npos) return {};
            ref = ref.substr(slash);
        }
    }
    ref = percentDecoded(ref);
    if (ref.empty()) return {};
    // Absolute and archive paths are not joined to the page's folder.
    if (ref[0] == '/' || isArchivePath(ref)) return normalised(ref);
    return normalised(folderOf(basePath) + ref);
}

}  // namespace

std::string resolveLocalResource(const std::string& basePath, const std::string& ref) {
    std::string r = trimmed(ref);
    // Both the fragment and the query are cut off at whichever of "#" and "?" comes first.
    const size_t cut = r.find_first_of("#?");
    if (cut != std::string::npos) r = r.substr(0, cut);
    return localPath(basePath, r);
}

HtmlLink resolveHtmlLink(const std::string& pagePath, const std::string& href) {
    HtmlLink link;
    const std::string h = trimmed(href);
    // A blank href leaves the link as constructed, with no kind set here.
    if (h.empty()) return link;
    std::string target = h, anchor;
    if (const size_t hash = h.find('#'); hash != std::string::npos) {
        target = h.substr(0, hash);
        // Only the anchor is decoded here; the target is decoded inside localPath.
        anchor = percentDecoded(h.substr(hash + 1));
    }
    // "#top" stays on the same page: its kind is Anchor, its anchor is "top" and its path is
    // empty.
    if (target.empty()) {
        link.kind = HtmlLink::Anchor;
        link.anchor = anchor;
        return link;
    }
    if (const size_t query = target.find('?'); query != std::string::npos) target = target.substr(0, query);
    link.path = localPath(pagePath, target);
    // Links that are not local, such as "https:" or "mailto:", come back with an empty path and no
    // kind set.
    if (link.path.empty()) return link;
    link.kind = HtmlLink::Page;
    link.anchor = anchor;
    return link;
}

void splitAnchor(const std::string& path, std::string& file, std::string& anchor) {
    file = path;
    anchor.clear();
    const size_t hash = path.rfind('#');
    // Splits at the last "#", but only when the whole path is not an existing file, since the "#"
    // may belong to the file name. "doc/a.html#s2" gives "doc/a.html" and "s2".
    if (hash == std::string::npos || fileExists(path)) return;
    file = path.substr(0, hash);
    anchor = path.substr(hash + 1);
}

}  // namespace platform
