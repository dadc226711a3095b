/*
 * Resolves the style and colour references in a JSON node tree. `ApplyStyles` works depth first: a
 * node's children are expanded, then its styles are merged in order, then its own fields go on
 * top. Styles run through the same expansion, so they may use other styles and have children.
 * `ApplyColors` is a separate pass over the fields it is given.
 */
#include "orvalis/platform/scene/internal/styling.h"

#include <algorithm>
#include <vector>

namespace Orvalis::internal {
namespace {

// Objects merge key by key; for other pairs, lists included, `over` replaces the whole value.
void MergeValue(json::Value& under, const json::Value& over) {
  if (!under.IsObject() || !over.IsObject()) {
    under = over;
    return;
  }
  for (const auto& [key, value] : over.AsObject()) MergeValue(under.AsObject()[key], value);
}

void MergeNode(json::Object& under, const json::Object& over);

void MergeChildren(json::Array& under, const json::Array& over) {
  // Only what was there before can be overlaid, so siblings that share a name stay apart.
  const auto inherited = static_cast<std::ptrdiff_t>(under.size());
  for (const json::Value& child : over) {
    // Taken anew for each child, since `push_back` may move the array. With Icon inherited and
    // Icon, Label, Label on top, Icon is merged and both Labels are appended.
    const auto end = under.begin() + inherited;
    const auto same =
        std::find_if(under.begin(), end, [&](const auto& each) { return *each.Find("name") == *child.Find("name"); });
    same != end ? MergeNode(same->AsObject(), child.AsObject()) : under.push_back(child);
  }
}

void MergeNode(json::Object& under, const json::Object& over) {
  for (const auto& [key, value] : over) {
    json::Value& target = under[key];
    // `value` can be read as a list because `ExpandChildren` has already refused children of
    // another kind.
    key == "children" && target.IsArray() ? MergeChildren(target.AsArray(), value.AsArray())
                                          : MergeValue(target, value);
  }
}

class StyleExpander {
 public:
  explicit StyleExpander(const Theme& theme) : theme_(theme) {}

  json::Object Expand(const json::Value& node, const std::string& path) {
    if (!node.IsObject()) throw NodeError(path, "A node or style must be an object.");
    json::Object own = node.AsObject();
    own.Erase("style");
    if (const json::Value* children = node.Find("children")) own["children"] = ExpandChildren(*children, path);

    json::Object merged;
    if (const json::Value* style = node.Find("style")) {
      // Later styles win over earlier ones; a single name is treated as a list of one.
      for (const json::Value& name : style->IsArray() ? style->AsArray() : json::Array(1, *style)) {
        MergeNode(merged, ExpandStyle(name, path));
      }
    }
    // The node's own fields go last, so they win over its styles and a child keeps its own name.
    MergeNode(merged, own);
    return merged;
  }

 private:
  json::Array ExpandChildren(const json::Value& children, const std::string& path) {
    if (!children.IsArray()) throw NodeError(path, "\"children\" must be a list.");
    json::Array expanded;
    for (const json::Value& child : children.AsArray()) {
      const json::Value* name = child.Find("name");
      if (!name || !name->IsString())
        throw NodeError(path, "Child " + std::to_string(expanded.size()) + " has no name.");
      expanded.emplace_back(Expand(child, path + '/' + name->AsString()));
    }
    return expanded;
  }

  json::Object ExpandStyle(const json::Value& name, const std::string& path) {
    const json::Value* style = theme_.FindStyle(name.Text());
    if (!style) throw NodeError(path, "The theme has no style \"" + name.Text() + "\".");
    if (std::ranges::count(open_, style)) throw NodeError(path, "The style \"" + name.Text() + "\" contains itself.");
    // Holds the styles now being expanded, so A using B using A is refused, while two siblings may
    // both use A.
    open_.push_back(style);
    json::Object expanded = Expand(*style, path);
    open_.pop_back();
    return expanded;
  }

  const Theme& theme_;
  std::vector<const json::Value*> open_;
};

}  // namespace

json::Object ApplyStyles(const json::Value& root, const Theme& theme) { return StyleExpander(theme).Expand(root, ""); }

json::Value ApplyColors(const json::Value& fields, const Theme& theme) {
  json::Value result = fields;
  if (fields.IsArray()) {
    for (json::Value& item : result.AsArray()) item = ApplyColors(item, theme);
  } else if (fields.IsObject()) {
    for (const auto& [key, value] : fields.AsObject()) result.AsObject()[key] = ApplyColors(value, theme);
  } else if (fields.IsString() && fields.AsString().starts_with('@')) {
    const std::string name = fields.AsString().substr(1);
    // "@accent" is looked up as accent, while "@@accent" escapes the sign and gives the text
    // "@accent".
    if (name.starts_with('@')) return name;
    const json::Value* color = theme.FindColor(name);
    if (!color) throw KeyNotFoundError("The theme has no colour \"" + name + "\".");
    return *color;
  }
  return result;
}

}  // namespace Orvalis::internal
