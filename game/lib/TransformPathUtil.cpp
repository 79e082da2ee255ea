/*
 * Resolves node paths by recursion, one segment for each level of the tree. The public methods
 * turn away a null node or blank path, then call ChildLookup, which starts at the children, or
 * RootLookup, which tests the node itself before handing on the rest. Matches gather in one shared
 * vector, and the single-node methods run the full search and return its first entry, or null.
 */
#include "game/lib/TransformPathUtil.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace game {
namespace {

using engine::Node;

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Only '*' is translated. "A.1*" becomes "A.1.*", whose first dot also accepts any character, so
// "Ax1b" matches.
std::string WildcardToRegex(std::string_view segment) {
    std::string out;
    for (char c : segment) {
        if (c == '*')
            out += ".*";
        else
            out += c;
    }
    return out;
}

// One path segment, ready to test names against.
class SegmentMatcher {
  public:
    // A plain segment never compiles a regex. Anchored, "Arm*" becomes "^Arm.*$" and refuses
    // "LeftArm"; unanchored it accepts it, because regex_search looks anywhere in the name.
    SegmentMatcher(std::string_view segment, bool anchored) : segment_(segment) {
        wildcard_ = segment.find('*') != std::string_view::npos;
        if (wildcard_) {
            std::string expr = WildcardToRegex(segment);
            regex_ = std::regex(anchored ? "^" + expr + "$" : expr);
        }
    }
    bool Matches(const std::string& name) const {
        // The literal comparison comes first, so a name that itself holds '*' or other regex
        // characters still matches its own spelling.
        if (name == segment_) return true;
        return wildcard_ && std::regex_search(name, regex_);
    }
    bool Wildcard() const { return wildcard_; }

  private:
    std::string segment_;
    bool wildcard_ = false;
    std::regex regex_;
};

void CollectChildren(Node* node, std::vector<Node*>& out) {
    for (int i = 0; i < node->ChildCount(); ++i) out.push_back(node->GetChild(i));
}

// pos is where the current segment starts in the whole path. After "Body/" it is 5, the path's
// length, where substr still gives a valid empty view, and that selects every child.
bool ChildLookup(Node* node, const std::string& path, size_t pos, std::vector<Node*>& out) {
    if (IsBlank(path)) {
        CollectChildren(node, out);
        return true;
    }
    size_t slash = path.find('/', pos);
    std::string_view segment = std::string_view(path).substr(
        pos, slash == std::string::npos ? std::string_view::npos : slash - pos);
    if (IsBlank(segment)) {
        CollectChildren(node, out);
        return true;
    }
    SegmentMatcher matcher(segment, true);
    bool found = false;
    // Children are copied out first: the caller's tree doesn't change under us,
    // but a stable list keeps the search order plain.
    std::vector<Node*> children;
    CollectChildren(node, children);
    for (Node* child : children) {
        if (!matcher.Matches(child->Name())) continue;
        if (slash == std::string::npos) {
            out.push_back(child);
            found = true;
        } else {
            // The recursive call must stay left of the ||. The other way round, the first hit
            // would short-circuit the rest and later matching children would go unsearched.
            found = ChildLookup(child, path, slash + 1, out) || found;
        }
    }
    return found;
}

bool RootLookup(Node* node, const std::string& path, std::vector<Node*>& out) {
    // A leading '/' skips the test of the node's own name and starts at its children.
    if (!path.empty() && path[0] == '/') return ChildLookup(node, path, 1, out);
    size_t slash = path.find('/');
    std::string_view first = std::string_view(path).substr(0, slash);
    // Unlike in ChildLookup, a blank first segment finds nothing here.
    if (IsBlank(first)) return false;
    SegmentMatcher matcher(first, false);
    bool matches = node->Name() == first || (matcher.Wildcard() && matcher.Matches(node->Name()));
    if (!matches) return false;
    if (slash != std::string::npos) return ChildLookup(node, path, slash + 1, out);
    out.push_back(node);
    return true;
}

}  // namespace

Node* TransformPathUtil::GetChildTransform(Node* transform, const std::string& path) {
    auto found = GetChildTransforms(transform, path);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> TransformPathUtil::GetChildTransforms(Node* transform, const std::string& path) {
    std::vector<Node*> out;
    if (!transform || IsBlank(path)) return out;
    ChildLookup(transform, path, 0, out);
    return out;
}

Node* TransformPathUtil::GetTransform(Node* transform, const std::string& path) {
    auto found = GetTransforms(transform, path);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> TransformPathUtil::GetTransforms(Node* transform, const std::string& path) {
    std::vector<Node*> out;
    if (!transform || IsBlank(path)) return out;
    RootLookup(transform, path, out);
    return out;
}

}  // namespace game
